#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ornivel"));
    QApplication::setOrganizationName(QStringLiteral("ornivel"));
    QApplication::setApplicationVersion(QStringLiteral(ORNIVEL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ornivel: pictures from prompts, made by a remote image-generation service."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption settingsOption(QStringLiteral("settings"),
                                      QStringLiteral("Read deployment settings from <file>."),
                                      QStringLiteral("file"));
    parser.addOption(settingsOption);
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ornivel"));
    window.resize(390, 844);
    window.show();
    return app.exec();
}
