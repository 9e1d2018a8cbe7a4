// The reference for the time to a first window: the least a Qt Widgets program does to show a
// window of the app's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(390, 844);
    window.show();
    return app.exec();
}
