// The program Zav: creates the main window, then the working-directory
// prompt and the evaluation dialog, and runs the message loop until the main
// window closes.
#include "Zav_00.h"
#include "Zav_01.h"
#include "Zav_02.h"
#include "Zav_03.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

// A fatal report raised in the program: the leaving steps still run, then
// the process ends.
void leaveAfterFatalReport() {
    RunLeavingStepsAfterFatalReport();
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zav"));
    SetFatalExitHook(&leaveAfterFatalReport);

    auto mainWindow = std::make_unique<TForm1>();
    CreateForm2();
    CreateForm3();
    mainWindow->show();
    const int result = QApplication::exec();

    // Destroying the main window runs the leaving steps once more.
    mainWindow.reset();
    DestroyForm3();
    DestroyForm2();
    return result;
}
