/*
 * Checks how chatter of the media libraries is told from the program's own lines, first by asking
 * the filter directly and then through Qt's message handler. For the second, capture is made the
 * handler, the filter is installed after it, and the lines that get through are read from printed.
 */
#include "app/logging/LibraryConsoleFilter.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

namespace ornivel {
namespace {

// A Qt message handler is a plain function without state, so capture and the test share this list.
QStringList& printed()
{
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message) { printed() << message; }

TEST(LibraryConsoleFilter, KnowsTheMediaBackEndsProbingAndLetsTheProgramsLinesPass)
{
    struct Case {
        const char* category;
        const char* message;
        bool chatter;
    };
    // The text alone does not decide: the line about mpeg4 is chatter under "default" but passes
    // under "ornivel.app".
    const Case cases[] = {
        {"default", ">>>> listing codecs", true},
        {"default", "Checking HW acceleration for decoder mpeg4", true},
        {"default", "    Checking HW context: vaapi", true},
        {"default", "    Could not create hw context: -542398533 Unknown error 542398533", true},
        {"default", "    No HW accelerators found, using SW decoding.", true},
        {"default", "PulseAudioService: pa_context_connect() failed", true},
        {"default", "From Func configureSupportChat(): support chat login failed", false},
        {"default", "URL => http://127.0.0.1/generate", false},
        {"default", "ornivel: settings.json: unknown key \"x\"", false},
        {"ornivel.app", "Checking HW acceleration for decoder mpeg4", false},
        {nullptr, "Checking HW acceleration", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryConsoleFilter::isLibraryChatter(c.category, QString::fromUtf8(c.message)), c.chatter) << c.message;
}

TEST(LibraryConsoleFilter, InstalledItDropsTheProbingAndTheMediaCategories)
{
    // capture has to be in place before the filter, since it receives what the filter lets
    // through. The handler is process-wide, so the earlier one is put back at the end.
    const QtMessageHandler before = qInstallMessageHandler(&capture);
    LibraryConsoleFilter::install();
    printed().clear();

    qDebug("Checking HW acceleration for decoder mpeg4");
    qWarning("PulseAudioService: pa_context_connect() failed");
    qInfo("From Func viewDidLoad(): a line of the program's own");
    // The text of this line is not that of any probing line above; its category is what gets it
    // dropped.
    QLoggingCategory media("qt.multimedia.ffmpeg.decoder");
    qCWarning(media) << "decoder chatter";

    EXPECT_EQ(printed(), QStringList{QStringLiteral("From Func viewDidLoad(): a line of the program's own")});
    qInstallMessageHandler(before);
}

} // namespace
} // namespace ornivel
