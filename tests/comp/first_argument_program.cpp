// A program that loads the computation library as Zav does and runs one
// full computation, for the test of the command line: the library decides
// on check mode from this process's own first argument. It takes its
// arguments as Zav would and uses none of them itself; the working
// directory comes from the settings store and the weights from the current
// directory, as for Zav. Exit code 0 once the call has returned.
#include "Zav3.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TEventParameters event;
    event.OptimalNumber = 100;
    event.ExpectedNumber = 500;
    event.Categorisation = 50;
    event.Fate = 50;
    TProblemsWord word;
    word.Word.assign("problems");
    TPredictionResults results;
    Zav__Comp(&event, &results, &word, true);
    return 0;
}
