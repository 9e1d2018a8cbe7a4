/*
 * Checks the SDK log from both ends: SdkLog writes records as lines of JSON, and SdkLogReader
 * parses them back. Most tests write through the shared log, which SdkTestScope points at a
 * temporary file and later points back, while the size and default path tests use an SdkLog of
 * their own. The reader is also fed hand-written lines, so its handling of damaged input does not
 * depend on what the writer produces.
 */
#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"
#include "tests/support/SdkLogReader.h"
#include "tests/platform/sdk/SdkTestScope.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <limits>

using namespace ornivel;
using ornivel::test::SdkTestScope;

namespace {

// ASSERT_TRUE leaves only this helper, not the calling test. The file is closed, and so flushed,
// when the function returns, which lets a reader opened afterwards see the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SdkLog, RecordsEventsWithTheirArgumentsAndTimeInWritingOrder)
{
    SdkTestScope scope;
    // The margin of 1 ms on either side leaves room for time stamps cut to whole milliseconds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    // The largest 64-bit value, 18446744073709551615, fits neither a signed integer nor a double
    // exactly, so a detour through either would change it.
    ASSERT_TRUE(SdkLog::shared().record("first.event", {{"seed", std::numeric_limits<std::uint64_t>::max()}, {"text", "é"}}));
    ASSERT_TRUE(SdkLog::shared().record("second.event"));
    const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);

    const auto log = scope.log();
    EXPECT_EQ(log.events(), QStringList({"first.event", "second.event"}));
    EXPECT_EQ(log.malformedLines(), 0);
    const SdkLogEntry& first = log.entries().at(0);
    EXPECT_EQ(first.arguments["seed"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(first.text("text"), QString("é"));
    // A record made without arguments still carries an empty object, not null or a missing key.
    EXPECT_TRUE(log.entries().at(1).arguments.is_object());
    EXPECT_TRUE(log.entries().at(1).arguments.empty());
    for (const SdkLogEntry& entry : log.entries()) {
        EXPECT_GE(entry.time, before);
        EXPECT_LE(entry.time, after);
    }
    // One whole JSON object a line.
    EXPECT_EQ(scope.rawLog().count('\n'), 2);
}

TEST(SdkLog, QtValuesBecomeJsonOfTheirOwnKind)
{
    // Covers the edges of each kind: the integer limits must not pass through a double, NaN has no
    // JSON number and becomes null, and an invalid QVariant becomes null too, while an empty
    // string stays a string.
    const QVariantMap map{
        {"text", "Home"},
        {"empty", ""},
        {"flag", true},
        {"count", qint64(std::numeric_limits<qint64>::min())},
        {"big", quint64(std::numeric_limits<quint64>::max())},
        {"ratio", 0.7},
        {"notANumber", std::numeric_limits<double>::quiet_NaN()},
        {"names", QStringList{"a", "b"}},
        {"nested", QVariantMap{{"list", QVariantList{1, "two", false}}}},
        {"address", QUrl("https://example.com/a")},
        {"nothing", QVariant()},
    };
    const json::Value expected = json::parse(R"({
        "text": "Home", "empty": "", "flag": true,
        "count": -9223372036854775808, "big": 18446744073709551615, "ratio": 0.7,
        "notANumber": null, "names": ["a", "b"],
        "nested": {"list": [1, "two", false]},
        "address": "https://example.com/a", "nothing": null
    })").value();
    EXPECT_EQ(SdkLog::toJson(map), expected);
}

TEST(SdkLogReader, SkipsAndCountsLinesThatAreNotWholeRecords)
{
    SdkTestScope scope;
    const QString path = scope.dir.path("log.jsonl");
    EXPECT_TRUE(SdkLogReader(path).entries().isEmpty()) << "a missing file is an empty log";

    // Four lines count as malformed: the cut one, the array, the one without a time and the one
    // whose arguments are an array. The blank line is skipped without being counted, and the last
    // record is read although no newline ends it.
    writeFile(path,
              R"({"event":"kept.one","arguments":{},"time":"2024-05-01T09:30:00.125Z"})" "\n"
              R"({"event":"cut.short","argum)" "\n"
              "[1,2]\n"
              R"({"event":"no.time","arguments":{}})" "\n"
              R"({"event":"bad.arguments","arguments":[],"time":"2024-05-01T09:30:00.125Z"})" "\n"
              "\n"
              R"({"event":"kept.two","arguments":{"a":1},"time":"2024-05-01T09:30:01.000Z"})");

    const SdkLogReader log(path);
    EXPECT_EQ(log.events(), QStringList({"kept.one", "kept.two"}));
    EXPECT_EQ(log.malformedLines(), 4);
    EXPECT_EQ(log.entries().at(0).time, QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0, 125), Qt::UTC));
}

TEST(SdkLog, AFullLogIsMovedAsideAndTheNewestRecordsAreKept)
{
    SdkTestScope scope;
    SdkLog log(scope.dir.path("small.jsonl"));
    // Twenty records of roughly 70 bytes come to about 1400, so the 400 byte limit is passed more
    // than once and the oldest records are lost.
    log.setMaximumSize(400);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(log.record("event." + QString::number(i)));

    EXPECT_LE(QFile(log.path()).size(), 400);
    const SdkLogReader older(log.path() + ".1");
    const SdkLogReader current(log.path());
    ASSERT_FALSE(older.entries().isEmpty());
    ASSERT_FALSE(current.entries().isEmpty());
    // The two files hold the latest records, without a gap, the newest last.
    const QStringList together = older.events() + current.events();
    // With ten records left over the two files, start is 10 and the names must run from event.10
    // to event.19.
    const int start = 20 - int(together.size());
    for (int i = 0; i < together.size(); ++i) EXPECT_EQ(together.at(i), "event." + QString::number(start + i));
}

TEST(SdkLog, AnUnwritableLogSaysSoOnceAndTheCallerGoesOn)
{
    SdkTestScope scope;
    writeFile(scope.dir.path("plain-file"), "not a folder");
    // A plain file stands where the folder should be, so the path cannot be opened whatever rights
    // the test runs with.
    SdkLog::shared().setPath(scope.dir.path("plain-file/sdk-log.jsonl"));

    EXPECT_FALSE(SdkLog::shared().record("lost.one"));
    EXPECT_FALSE(SdkLog::shared().record("lost.two"));
    // Two records failed but one line is reported, so a broken log does not flood the console.
    ASSERT_EQ(scope.console.size(), 1);
    EXPECT_TRUE(scope.console.first().startsWith("From Func SdkLog::record: cannot write the SDK log"));

    SdkLog::shared().setPath(scope.dir.path("sdk-log.jsonl"));
    EXPECT_TRUE(SdkLog::shared().record("kept"));
    EXPECT_EQ(scope.log().events(), QStringList({"kept"}));
}

TEST(SdkLog, LivesInTheAppsDataFolderUnlessMovedElsewhere)
{
    SdkLog log;
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The environment that runs the tests has to set XDG_DATA_HOME, or the prefix check below
    // would compare against a bare slash.
    ASSERT_FALSE(dataHome.isEmpty());
    EXPECT_TRUE(log.path().startsWith(dataHome + "/")) << log.path().toStdString();
    EXPECT_TRUE(log.path().endsWith("/sdk-log.jsonl"));

    log.setPath("/elsewhere/log.jsonl");
    EXPECT_EQ(log.path(), "/elsewhere/log.jsonl");
    // An empty path means going back to the default one.
    log.setPath({});
    EXPECT_EQ(log.path(), SdkLog::defaultPath());
}
