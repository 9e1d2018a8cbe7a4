#include "app/logging/LibraryConsoleFilter.h"

#include <QLibrary>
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
    if (type != QtFatalMsg && LibraryConsoleFilter::isLibraryChatter(context.category, message)) return;
    if (QtMessageHandler previous = previousHandler()) previous(type, context, message);
}

// The decoding library writes its own log to the terminal unless told a level; it is loaded here
// through its soname, so no header of it is needed. Only fatal messages stay.
void quietDecodingLibrary()
{
    constexpr int kOnlyFatal = 8;
    QLibrary library(QStringLiteral("avutil"), 57);
    if (!library.load()) return;
    using SetLevel = void (*)(int);
    if (auto setLevel = reinterpret_cast<SetLevel>(library.resolve("av_log_set_level"))) setLevel(kOnlyFatal);
}

} // namespace

bool LibraryConsoleFilter::isLibraryChatter(const char* category, const QString& message)
{
    if (category && std::strcmp(category, "default") != 0) return false;
    const QString line = message.trimmed();
    for (const QString& prefix : chatterPrefixes())
        if (line.startsWith(prefix)) return true;
    return false;
}

void LibraryConsoleFilter::install()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
    if (!previousHandler()) previousHandler() = qInstallMessageHandler(&handle);
    quietDecodingLibrary();
}

} // namespace ornivel
