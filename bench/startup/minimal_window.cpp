// The yardstick of the start-up benchmark: the least a Qt Widgets program
// does to show a window, an empty QMainWindow of the main window's size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.move(122, 138);
    window.resize(700, 490);
    window.show();
    return QApplication::exec();
}
