// The program Zav: creates the main window, then the working-directory
// prompt and the evaluation dialog, and runs the message loop until the main
// window closes. The two dialogs stay hidden until they are needed, so they
// are made right after the main window is first drawn rather than before:
// the window appears sooner, and a dialog asked for earlier is made then.
// While the main window is built, a worker thread prepares its pictures.
#include "PictureDecoding.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "Zav_02.h"
#include "Zav_03.h"

#include <QApplication>
#include <QEvent>

#include <cstdlib>
#include <memory>

namespace {

// A fatal report raised in the program: the leaving steps still run, then
// the process ends.
void leaveAfterFatalReport() {
    RunLeavingStepsAfterFatalReport();
    std::_Exit(EXIT_FAILURE);
}

// Makes the working-directory prompt and the evaluation dialog, in that
// order, once the main window has been drawn for the first time.
class CreateDialogsWhenDrawn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the window's first picture has gone out.
            QMetaObject::invokeMethod(
                this,
                [] {
                    CreateForm2();
                    CreateForm3();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zav"));
    SetFatalExitHook(&leaveAfterFatalReport);
    // The worker starts once the application is named and a fatal report
    // leaves through the program's own steps.
    const PictureDecoding pictures;

    auto mainWindow = std::make_unique<TForm1>();
    CreateDialogsWhenDrawn createDialogs;
    mainWindow->installEventFilter(&createDialogs);
    mainWindow->show();
    const int result = QApplication::exec();

    // Destroying the main window runs the leaving steps once more.
    mainWindow.reset();
    DestroyForm3();
    DestroyForm2();
    return result;
}
