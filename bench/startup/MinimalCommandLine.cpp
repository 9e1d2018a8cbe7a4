// The reference for the answers that need no window (--version, --help): the least a Qt program
// does to give them, a QCoreApplication and its command-line parser, linking Qt Core alone.
#include <QCommandLineParser>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A minimal Qt program."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    return 0;
}
