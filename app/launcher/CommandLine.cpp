/*
 * Splits the arguments between Qt's window system and the program, then parses the program's
 * share. read() first walks the list and sets the window-system options aside, because
 * QCommandLineParser would reject them as unknown. The rest goes to process(), which ends the
 * process on help, version or an unknown option, so read() returns only when the options were
 * accepted.
 */
#include "app/launcher/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace ornivel {

namespace {

struct Options {
    QCommandLineOption settings{QStringLiteral("settings"),
                                QStringLiteral("Read deployment settings from <file>."),
                                QStringLiteral("file")};
    QCommandLineOption quitAfter{QStringLiteral("quit-after"),
                                 QStringLiteral("Quit after <seconds> (for smoke runs)."),
                                 QStringLiteral("seconds")};
};

void setUp(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Ornivel: pictures from prompts, made by a remote image-generation service."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.settings);
    parser.addOption(options.quitAfter);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("An ornivel:// link to open."),
                                 QStringLiteral("[link...]"));
}

// Qt's own options for the window system. QApplication takes them out of the arguments itself;
// they are not ours to reject.
const QStringList& windowSystemOptionsWithValue()
{
    static const QStringList options{
        QStringLiteral("-platform"),    QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
        QStringLiteral("-display"),     QStringLiteral("-qwindowgeometry"),    QStringLiteral("-qwindowtitle"),
        QStringLiteral("-qwindowicon"), QStringLiteral("-plugin"),             QStringLiteral("-style"),
        QStringLiteral("-stylesheet"),
    };
    return options;
}
// These take no value, so the argument after one of them is still looked at on its own.
const QStringList& windowSystemFlags()
{
    static const QStringList flags{QStringLiteral("-reverse"), QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                                   QStringLiteral("-sync"), QStringLiteral("-widgetcount")};
    return flags;
}

} // namespace

void CommandLine::describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ornivel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORNIVEL_VERSION));
}

CommandLine CommandLine::read(const QStringList& arguments)
{
    CommandLine line;
    line.arguments = arguments;

    QStringList ours;
    for (qsizetype i = 0; i < line.arguments.size(); ++i) {
        const QString& argument = line.arguments[i];
        // Brings the spellings to the listed form: "--platform=xcb" becomes "-platform=xcb", the
        // "=" is found at 9, and the cut leaves "-platform".
        QString name = argument.startsWith(u"--") ? argument.mid(1) : argument;
        const qsizetype equals = name.indexOf(u'=');
        if (equals > 0) name.truncate(equals);
        if (windowSystemOptionsWithValue().contains(name)) {
            // Without "=", the next argument is the value and ++i skips it; past the end of the
            // list value() gives an empty string. With "=", any further "=" stays in the value.
            const QString value = equals > 0 ? argument.section(u'=', 1) : line.arguments.value(++i);
            if (name == u"-platform") line.platform = value;
            continue;
        }
        if (windowSystemFlags().contains(name)) continue;
        // The program's name at index 0 passes through here too; process() expects it first.
        ours << argument;
    }

    Options options;
    QCommandLineParser parser;
    setUp(parser, options);
    parser.process(ours);
    line.settingsPath = parser.value(options.settings);
    if (parser.isSet(options.quitAfter)) {
        bool ok = false;
        const double seconds = parser.value(options.quitAfter).toDouble(&ok);
        // Text that is no number, or a negative number, leaves quitAfter unset; 0 is kept.
        if (ok && seconds >= 0) line.quitAfter = seconds;
    }
    return line;
}

} // namespace ornivel
