/*
 * Keeps media-library noise out of the log in two ways: a category rule silences qt.multimedia,
 * and a message handler drops known lines by how they begin. What that handler lets through goes
 * to the one installed before it.
 */
#include "app/logging/LibraryConsoleFilter.h"

#include <QLoggingCategory>
#include <QStringList>

#include <cstring>

namespace ornivel {

namespace {

// The media back end prints its probing through Qt's default category, without a category of
// its own, so those lines are known by how they begin.
const QStringList& chatterPrefixes()
{
    static const QStringList prefixes{
        QStringLiteral(">>>> listing codecs"),
        QStringLiteral("Checking HW acceleration for decoder"),
        QStringLiteral("Checking HW context:"),
        QStringLiteral("Could not create hw context:"),
        QStringLiteral("Using above hw context."),
        QStringLiteral("No HW accelerators found"),
        QStringLiteral("PulseAudioService:"),
    };
    return prefixes;
}

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A fatal message is passed on even when it looks like chatter, since the program ends on it.
    if (type != QtFatalMsg && LibraryConsoleFilter::isLibraryChatter(context.category, message)) return;
    if (QtMessageHandler previous = previousHandler()) previous(type, context, message);
}

} // namespace

bool LibraryConsoleFilter::isLibraryChatter(const char* category, const QString& message)
{
    // A missing category counts as the default one.
    if (category && std::strcmp(category, "default") != 0) return false;
    const QString line = message.trimmed();
    for (const QString& prefix : chatterPrefixes())
        if (line.startsWith(prefix)) return true;
    return false;
}

void LibraryConsoleFilter::install()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
    // Done once: a second installation would return handle itself as the previous handler, and a
    // message passed on would then call it without end.
    if (!previousHandler()) previousHandler() = qInstallMessageHandler(&handle);
}

} // namespace ornivel
