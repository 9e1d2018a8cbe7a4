// The reference for start-up times: the least a Qt Widgets program does to show a window of the
// app's size, and to answer --version the way the app does (without a display).
#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            QCoreApplication app(argc, argv);
            QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
            QCommandLineParser parser;
            parser.addVersionOption();
            parser.process(app);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QWidget window;
    window.resize(390, 844);
    window.show();
    return app.exec();
}
