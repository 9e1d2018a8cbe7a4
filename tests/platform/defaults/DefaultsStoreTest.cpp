/*
 * Checks a store of typed values kept in a JSON file. Values must come back with their type, a
 * failed write must change neither the file nor the values held, and a file that cannot be used
 * must be set aside and reported. Each test works in a TempDir, and persistence is checked by
 * opening another DefaultsStore on the same path, since the first could answer from memory. Faults
 * come from folder permissions, a file size limit and bad contents.
 */
#include "platform/defaults/DefaultsStore.h"

#include "platform/core/Diagnostics.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using ornivel::DefaultsStore;
using ornivel::DefaultsValue;
using ornivel::Diagnostics;
using ornivel::test::FileSizeLimit;
using ornivel::test::TempDir;
using ornivel::test::inUnprivilegedChild;

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike to
// the caller.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves this helper but not the test that called it.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Gives bare names, which callers join to the folder.
QStringList asideFiles(const TempDir& dir)
{
    return QDir(dir.path()).entryList({"defaults.json.corrupt-*"}, QDir::Files);
}

// Collects the diagnostics lines written while it lives.
class CapturedLines {
public:
    // lines is declared before m_previous and so is ready when the sink is installed. The sink
    // holds this, so the object has to stay where it was made.
    CapturedLines() : m_previous(Diagnostics::setSink([this](const QString& line) { lines << line; })) {}
    // The old sink is back before the members are destroyed, so no line can arrive in a list that
    // is gone. Where two of these overlap, the later one must end first.
    ~CapturedLines() { Diagnostics::setSink(m_previous); }
    QStringList lines;

private:
    Diagnostics::Sink m_previous;
};

} // namespace

TEST(DefaultsStore, EveryTypeSurvivesAReopenExactly)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    // 2^53 + 1 is the first whole number a double cannot hold, so an integer that went through one
    // would come back as 9007199254740992. In the same way 3.0 must not turn into the integer 3.
    // The bytes are given with their length because they contain a NUL.
    const std::pair<const char*, DefaultsValue> values[] = {
        {"isTosViewed", DefaultsValue(true)},
        {"hasViewedOnboarding", DefaultsValue(false)},
        {"appTheme", DefaultsValue(2)},
        {"largest", DefaultsValue(max)},
        {"smallest", DefaultsValue(min)},
        {"beyondDoubles", DefaultsValue(qint64(9007199254740993))}, // 2^53 + 1
        {"ratio", DefaultsValue(0.1)},
        {"whole", DefaultsValue(3.0)},
        {"saveImageFormat", DefaultsValue("pdfPrint")},
        {"emptyText", DefaultsValue(QString())},
        {"unicode", DefaultsValue(QStringLiteral("Ünïcødé \"quoted\" \n line"))},
        {"textualOnboardingFeatures", DefaultsValue(QByteArray("[{\"a\":1}]\0\xff\x01", 13))},
        {"list", DefaultsValue(DefaultsValue::List{DefaultsValue(1), DefaultsValue("one"), DefaultsValue(true)})},
        {"map", DefaultsValue(DefaultsValue::Map{{"n", DefaultsValue(max)},
                                                 {"l", DefaultsValue(DefaultsValue::List{DefaultsValue(0.5)})}})},
    };
    TempDir dir;
    // Neither folder of this path exists yet, so the first write has to make them.
    const QString path = dir.path("config/ornivel/defaults.json");
    {
        DefaultsStore store(path);
        for (const auto& [key, value] : values) ASSERT_TRUE(store.set(key, value)) << key;
    }
    DefaultsStore reopened(path);
    EXPECT_EQ(reopened.keys().size(), qsizetype(std::size(values)));
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        const auto read = reopened.value(key);
        ASSERT_TRUE(read.has_value());
        // The type is compared on its own, so a number that came back as an integer is reported as
        // just that.
        EXPECT_EQ(read->type(), value.type());
        EXPECT_EQ(*read, value);
    }
    EXPECT_EQ(reopened.integerValue("largest"), max);
    EXPECT_EQ(reopened.integerValue("beyondDoubles"), 9007199254740993);
    // The largest integer stands in the file with all its digits, not rounded as a double would
    // be.
    EXPECT_TRUE(readAll(path).contains("9223372036854775807"));
}

TEST(DefaultsStore, AValueOfAnotherTypeReadsAsNothing)
{
    TempDir dir;
    const QString path = dir.path("defaults.json");
    {
        // The values are picked to look like another type: the integer 1, the number 1.0, the text
        // "true" and the data "1". A read that converted would give something where nothing is
        // expected.
        DefaultsStore store(path);
        store.setBool("flag", true);
        store.setInteger("count", 1);
        store.setNumber("scale", 1.0);
        store.setText("name", "true");
        store.setData("blob", "1");
    }
    // Read through a second store, so the types must have survived the file as well.
    DefaultsStore store(path);
    EXPECT_EQ(store.boolValue("flag"), true);
    EXPECT_EQ(store.textValue("flag"), std::nullopt);
    EXPECT_EQ(store.integerValue("flag"), std::nullopt);
    EXPECT_EQ(store.boolValue("count"), std::nullopt);
    EXPECT_EQ(store.numberValue("count"), std::nullopt);
    EXPECT_EQ(store.integerValue("scale"), std::nullopt);
    EXPECT_EQ(store.boolValue("name"), std::nullopt);
    EXPECT_EQ(store.dataValue("name"), std::nullopt);
    EXPECT_EQ(store.textValue("blob"), std::nullopt);
    EXPECT_EQ(store.listValue("blob"), std::nullopt);
    EXPECT_EQ(store.boolValue("missing"), std::nullopt);
    EXPECT_TRUE(store.contains("flag"));
    EXPECT_FALSE(store.contains("missing"));
}

TEST(DefaultsStore, ChangesAreAnnouncedAndRemovalsPersist)
{
    TempDir dir;
    const QString path = dir.path("defaults.json");
    DefaultsStore store(path);
    QSignalSpy changes(&store, &DefaultsStore::valueChanged);
    ASSERT_TRUE(store.setInteger("appTheme", 2));
    ASSERT_TRUE(store.setInteger("appTheme", 2));
    ASSERT_TRUE(store.setText("defaultSaveImagePath", "Trips"));
    ASSERT_TRUE(store.remove("defaultSaveImagePath"));
    ASSERT_TRUE(store.remove("neverThere"));
    // Five calls give four signals. Setting the same 2 again is announced, while removing a key
    // that was not there succeeds without a signal. That entry 3 is the removal of
    // defaultSaveImagePath tells which call stayed silent.
    ASSERT_EQ(changes.size(), 4);
    EXPECT_EQ(changes[0][0].toString(), "appTheme");
    EXPECT_EQ(changes[3][0].toString(), "defaultSaveImagePath");
    EXPECT_EQ(DefaultsStore(path).keys(), QStringList{"appTheme"});

    // The value held already is not written again; another one is.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(store.setInteger("appTheme", 2));
    // The file was deleted from outside, so its absence shows that the call reported success
    // without writing.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(store.setInteger("appTheme", 3));
    EXPECT_EQ(DefaultsStore(path).integerValue("appTheme"), 3);
}

TEST(DefaultsStore, NumbersThatAreNotFiniteAreRefused)
{
    TempDir dir;
    DefaultsStore store(dir.path("defaults.json"));
    CapturedLines captured;
    EXPECT_FALSE(store.setNumber("x", std::numeric_limits<double>::quiet_NaN()));
    // One infinite entry refuses the whole list, the valid 1 included.
    EXPECT_FALSE(store.setList("l", {DefaultsValue(1), DefaultsValue(std::numeric_limits<double>::infinity())}));
    EXPECT_FALSE(store.contains("x"));
    EXPECT_FALSE(store.contains("l"));
    // One line for each refused call.
    EXPECT_EQ(captured.lines.size(), 2);
}

// Ways for a write to fail after a good file is in place.
enum class WriteFault { ReadOnlyFolder, FileSizeLimit };

// Has no state of its own; it lets TEST_P run the same body once for each fault.
class DefaultsStoreWriteFailure : public ::testing::TestWithParam<WriteFault> {};

TEST_P(DefaultsStoreWriteFailure, ReportsFailureAndLeavesFileAndValuesAsTheyWere)
{
    TempDir dir;
    const QString folder = dir.path("config");
    const QString path = folder + "/defaults.json";
    DefaultsStore store(path);
    ASSERT_TRUE(store.setInteger("appTheme", 1));
    const QByteArray before = readAll(path);
    // The spy and the captured lines start after the good write, so they hold what the failing
    // calls cause and nothing else.
    QSignalSpy changes(&store, &DefaultsStore::valueChanged);
    CapturedLines captured;

    const auto refusedAndUnchanged = [&] {
        // Both calls have to fail: if the first succeeded, || would skip the second and the
        // expectation would fail already.
        EXPECT_FALSE(store.setInteger("appTheme", 2) || store.setText("saveImageFormat", "png"));
        EXPECT_EQ(store.integerValue("appTheme"), 1);
        EXPECT_FALSE(store.contains("saveImageFormat"));
        EXPECT_EQ(changes.size(), 0);
        EXPECT_FALSE(captured.lines.isEmpty());
    };
    if (GetParam() == WriteFault::ReadOnlyFolder) {
        // Without write permission no file can be made or renamed in the folder, though the one
        // there can still be read. Permissions do not hold root back, hence the unprivileged
        // child.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_TRUE(inUnprivilegedChild(dir.path(), refusedAndUnchanged));
        // Deleting the folder's files later needs write permission on it again.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // The disk fills up: any write past a few bytes fails.
        const FileSizeLimit full(16);
        // Without a limit in force the writes would succeed and the checks below would mean
        // nothing.
        ASSERT_TRUE(full.isActive());
        refusedAndUnchanged();
    }

    EXPECT_EQ(readAll(path), before);
    // Hidden files are listed too, so a leftover temporary whose name starts with a dot would
    // show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"defaults.json"}) << "no temporary left";
    EXPECT_EQ(DefaultsStore(path).integerValue("appTheme"), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, DefaultsStoreWriteFailure,
                         ::testing::Values(WriteFault::ReadOnlyFolder, WriteFault::FileSizeLimit),
                         [](const auto& info) {
                             // Gives the cases readable names in place of 0 and 1; gtest takes
                             // only letters, digits and underscores here.
                             return info.param == WriteFault::ReadOnlyFolder ? "ReadOnlyFolder" : "FileSizeLimit";
                         });

TEST(DefaultsStore, ACorruptFileThatCannotBeSetAsideIsNotReplaced)
{
    TempDir dir;
    const QString folder = dir.path("config");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/defaults.json";
    writeAll(path, "{ broken");
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto keptAsItIs = [&] {
        // Must come before the store, whose constructor writes the report.
        CapturedLines captured;
        DefaultsStore store(path);
        // Write permission returns after the constructor has failed to move the file. The store
        // has to remember that failure, as a write would now succeed and destroy the contents.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        EXPECT_FALSE(store.isWritable());
        EXPECT_FALSE(store.setBool("isTosViewed", true)) << "even once the folder is writable again";
        ASSERT_FALSE(captured.lines.isEmpty());
        EXPECT_TRUE(captured.lines[0].contains("cannot be set aside"));
    };
    EXPECT_TRUE(inUnprivilegedChild(dir.path(), keptAsItIs));
    // The child worked on the same file system, so the parent can check the bytes it left.
    EXPECT_EQ(readAll(path), "{ broken");
}

TEST(DefaultsStore, AFolderThatCannotBeMadeFailsTheWrite)
{
    TempDir dir;
    // A regular file where a folder is needed stops root as well, so no unprivileged child is
    // needed here.
    writeAll(dir.path("blocker"), "a file, not a folder");
    CapturedLines captured;
    DefaultsStore store(dir.path("blocker/ornivel/defaults.json"));
    EXPECT_FALSE(store.setBool("isTosViewed", true));
    // A value that could not be written is not kept in memory either.
    EXPECT_FALSE(store.contains("isTosViewed"));
}

TEST(DefaultsStore, ACorruptFileIsSetAsideReportedAndNeverOverwritten)
{
    struct Case {
        const char* name;
        QByteArray contents;
        QStringList keptKeys;
    };
    // The first five contents are unusable as a whole and keep no keys. In the last one entries
    // are judged one by one: 7.5 is no integer, the data is not base64 and colour is not a known
    // type, while the other two entries are kept.
    const Case cases[] = {
        {"not JSON", "{\"version\": 1, \"values\": {\"appTheme\": {\"type\": \"integ", {}},
        {"empty", "", {}},
        {"a list", "[1, 2]", {}},
        {"unknown version", R"({"version": 9, "values": {}})", {}},
        {"values not a map", R"({"version": 1, "values": []})", {}},
        {"one entry broken", R"({"version": 1, "values": {
            "appTheme": {"type": "integer", "value": 2},
            "count": {"type": "integer", "value": 7.5},
            "blob": {"type": "data", "value": "not base64!"},
            "odd": {"type": "colour", "value": "red"},
            "isTosViewed": {"type": "boolean", "value": true}}})",
         {"appTheme", "isTosViewed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.path("defaults.json");
        writeAll(path, c.contents);

        CapturedLines captured;
        DefaultsStore store(path);
        EXPECT_EQ(store.keys(), c.keptKeys);
        const QStringList aside = asideFiles(dir);
        ASSERT_EQ(aside.size(), 1);
        // The copy holds the original bytes, so entries that were dropped can still be recovered
        // from it.
        EXPECT_EQ(readAll(dir.path(aside[0])), c.contents);
        // One line for the file, even in the last case, where three entries are broken.
        ASSERT_EQ(captured.lines.size(), 1);
        EXPECT_TRUE(captured.lines[0].startsWith("From Func DefaultsStore: "));
        EXPECT_TRUE(captured.lines[0].contains("set aside as " + dir.path(aside[0])));

        // The store goes on, and what it kept is in a fresh file already.
        EXPECT_EQ(DefaultsStore(path).keys(), c.keptKeys);
        ASSERT_TRUE(store.setBool("hasViewedOnboarding", true));
        EXPECT_EQ(DefaultsStore(path).boolValue("hasViewedOnboarding"), true);
        // Still one, as the fresh file reads well and the later opens have nothing to set aside.
        EXPECT_EQ(asideFiles(dir).size(), 1);
    }
}

TEST(DefaultsStore, ADeviceOrAFifoInPlaceOfTheFileIsSetAsideWithoutWaitingOnIt)
{
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device ? "a link to a device" : "a FIFO");
        TempDir dir;
        const QString path = dir.path("defaults.json");
        // /dev/zero gives bytes without end, and opening a FIFO for reading waits for a writer, so
        // a store that simply read the path would not come back.
        if (device) ASSERT_TRUE(QFile::link("/dev/zero", path));
        else ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        CapturedLines captured;
        DefaultsStore store(path);
        EXPECT_TRUE(store.keys().isEmpty());
        ASSERT_EQ(captured.lines.size(), 1);
        EXPECT_TRUE(captured.lines[0].contains("not a regular file")) << captured.lines[0].toStdString();
        EXPECT_TRUE(captured.lines[0].contains("set aside")) << captured.lines[0].toStdString();

        ASSERT_TRUE(store.setBool("isTosViewed", true));
        EXPECT_TRUE(QFileInfo(path).isFile());
        // The new file took the link's place, so the write did not go through the link to the
        // device.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(DefaultsStore(path).boolValue("isTosViewed"), true);
    }
}

TEST(DefaultsStore, TwoCorruptionsInOneSecondKeepBothCopies)
{
    TempDir dir;
    const QString path = dir.path("defaults.json");
    CapturedLines captured;
    writeAll(path, "first");
    DefaultsStore first(path);
    // Opening for writing empties whatever the first store left at the path, so the second store
    // finds these bytes alone.
    writeAll(path, "second");
    DefaultsStore second(path);
    const QStringList aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 2);
    QList<QByteArray> contents{readAll(dir.path(aside[0])), readAll(dir.path(aside[1]))};
    // The listing follows the file names, which need not tell which copy was made first, so the
    // contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (QList<QByteArray>{"first", "second"}));
}

TEST(DefaultsStore, StandardStoreLivesInTheConfigFolderAndIsReplaceable)
{
    // Needs XDG_CONFIG_HOME to be set for the run; unset, it would read as empty and the expected
    // path would be /ornivel/defaults.json.
    EXPECT_EQ(DefaultsStore::defaultPath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/ornivel/defaults.json");
    TempDir dir;
    auto replacement = std::make_shared<DefaultsStore>(dir.path("defaults.json"));
    auto previous = DefaultsStore::setStandard(replacement);
    EXPECT_EQ(DefaultsStore::standard(), replacement);
    // Null takes the replacement out, and the next standard() gives a store at the default path.
    // As replacement is still held here, the new store cannot have the same address by chance.
    DefaultsStore::setStandard(nullptr);
    const auto reopened = DefaultsStore::standard();
    EXPECT_NE(reopened, replacement);
    EXPECT_EQ(reopened->path(), DefaultsStore::defaultPath());
    // Puts back the store that was standard before, for tests that run later in the same process.
    DefaultsStore::setStandard(previous);
}
