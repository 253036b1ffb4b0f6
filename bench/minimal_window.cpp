// The yardstick for the start-up benchmark: the least a Qt Widgets program
// does to show a window of the main window's size. With a TEXT it also shows
// that text in a label, which makes it set up its fonts before the window
// appears, as every window with text must.
// Usage: minimal_window [TITLE [TEXT]]
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("minimal_window"));
    window.resize(380, 212);
    if (argc > 2) {
        auto* label = new QLabel(QString::fromLocal8Bit(argv[2]), &window);
        label->move(20, 14);
    }
    window.show();
    return QApplication::exec();
}
