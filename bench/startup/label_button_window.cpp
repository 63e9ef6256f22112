// The second yardstick of the start-up benchmark: the main window's size
// with a label and a push button in it, so the first frame also holds text
// and a styled control (fonts found and glyphs drawn), which the empty
// window of minimal_window does not.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.move(122, 138);
    window.resize(700, 490);
    auto* central = new QWidget(&window);
    auto* label = new QLabel(QStringLiteral("Label"), central);
    label->setGeometry(16, 16, 200, 24);
    auto* button = new QPushButton(QStringLiteral("Button"), central);
    button->setGeometry(16, 48, 100, 30);
    window.setCentralWidget(central);
    window.show();
    return QApplication::exec();
}
