// The reference for the time to a first window: the least a Qt Widgets program does to show a
// window of the app's size with a line of text in it (any first window of ours draws text, and
// the fonts it needs are a large part of a first frame's work).
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Ornivel"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(390, 844);
    window.show();
    return app.exec();
}
