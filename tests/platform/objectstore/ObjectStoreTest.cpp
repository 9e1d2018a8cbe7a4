/*
 * Exercises the object store on real files: creation, round trips of values, transactions,
 * ordering, filters, removal, several stores on one file, and files that cannot be written. The
 * fixture gives a test a folder of its own and opens stores on the same path in it, so reopening
 * or opening a second store is just another call to open(). Changes go through write(), whose
 * callback gets a transaction, and are checked by reading back through the store or through a raw
 * SQLite connection. The last tests lower a resource limit or file permissions, and do so in child
 * processes to keep the test process unaffected.
 */
#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/ObjectStoreError.h"
#include "tests/platform/objectstore/TestObjects.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/support/ChildExit.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace ornivel {
namespace {

using test::Entry;
using test::Note;
using test::RawSqlite;

// The odd 123 milliseconds make a date cut to whole seconds compare unequal.
const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);

// Each call makes a new key, so notes with equal titles are still separate objects.
Note note(QString title, std::optional<QString> body = std::nullopt)
{
    return Note{QUuid::createUuid(), std::move(title), std::move(body), std::nullopt, std::nullopt, t0, {}};
}

// Holds the folder and the shortcuts for opening, filling and reading a store. GoogleTest builds a
// new fixture for each test, so no file carries over from one to the next.
class ObjectStoreTest : public ::testing::Test {
protected:
    // The default name lies in a subfolder, which leaves it to the store to create the folder on
    // first open.
    ObjectStoreConfiguration configuration(const QString& name = QStringLiteral("store/default.db")) const
    {
        ObjectStoreConfiguration c;
        c.filePath = dir.path(name);
        c.schemaVersion = 3;
        c.classes = {Note::schema(), Entry::schema()};
        return c;
    }

    // Each call makes an independent store on the same file; the caller owns it, and it closes
    // when it goes out of scope.
    ObjectStore open() const
    {
        Result<ObjectStore> store = ObjectStore::open(configuration());
        EXPECT_TRUE(store.isSuccess()) << store.error().message.toStdString();
        return std::move(store).value();
    }

    // Adds all entries in one transaction, in list order, which becomes their stored order. The
    // results of the single adds can be ignored because a failed change makes the whole write
    // fail. A failed assertion here leaves only this helper, not the calling test.
    static void addEntries(ObjectStore& store, const QList<Entry>& entries)
    {
        ASSERT_TRUE(store.write([&](WriteTransaction& tx) {
            for (const Entry& e : entries) tx.add(e);
        }).isSuccess());
    }

    // Returns a value, so it cannot use ASSERT; a failed read is reported and gives an empty list
    // instead of touching the value of a failed result.
    static QList<Entry> entries(const ObjectStore& store, const ObjectQuery& query = {})
    {
        const Result<QList<Entry>> all = store.objects<Entry>(query);
        EXPECT_TRUE(all.isSuccess()) << all.error().message.toStdString();
        return all.isSuccess() ? all.value() : QList<Entry>{};
    }

    // A fixture member, so the folder outlives the stores that tests hold as locals.
    test::TempDir dir;
};

TEST_F(ObjectStoreTest, FirstOpenCreatesTheFileWithItsFolderVersionAndWriteAheadLog)
{
    {
        // The block closes the store before the file is inspected from outside.
        ObjectStore store = open();
        EXPECT_TRUE(store.objects<Note>().value().isEmpty());
    }
    // Has to hold before going on: the raw connection does not create a missing file.
    ASSERT_TRUE(QFileInfo(dir.path("store/default.db")).isFile());
    RawSqlite raw(dir.path("store/default.db"));
    EXPECT_EQ(raw.integer(QStringLiteral("PRAGMA user_version")), 3);
    // Write-ahead logging is recorded in the database file, so another connection sees the mode
    // after the store has closed.
    EXPECT_EQ(raw.column(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    EXPECT_EQ(raw.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
              (QStringList{QStringLiteral("Entry"), QStringLiteral("Note")}));
}

TEST_F(ObjectStoreTest, EveryKindOfValueSurvivesReopening)
{
    // Gathers the values most easily lost on the way: absent against empty text, false against
    // absent, both ends of the 64-bit range, a date one millisecond before the epoch, quotes and
    // SQL in text, characters outside the basic plane, and a list mixing absent, empty and
    // JSON-like items.
    const QList<Note> notes{
        Note{QUuid::createUuid(), QString(), std::nullopt, std::nullopt, std::nullopt, t0, {}},
        Note{QUuid::createUuid(), QStringLiteral("x'); DROP TABLE Note; --"), QStringLiteral("\"quoted\" \u00e9\u6f22 \U0001F600"),
             std::numeric_limits<qint64>::min(), false, QDateTime::fromMSecsSinceEpoch(-1, Qt::UTC),
             {QStringLiteral("a"), std::nullopt, QString(), QStringLiteral("[\"json\"]")}},
        Note{QUuid::createUuid(), QStringLiteral("  spaced  "), QString(), std::numeric_limits<qint64>::max(), true,
             t0.addYears(40), {std::nullopt}},
    };
    {
        // This store must be closed before the next open, so that the comparison reads what
        // reached the file.
        ObjectStore store = open();
        ASSERT_TRUE(store.write([&](WriteTransaction& tx) {
            for (const Note& n : notes) tx.add(n);
        }).isSuccess());
    }
    const ObjectStore reopened = open();
    EXPECT_EQ(reopened.objects<Note>().value(), notes);
    // An empty text stays a text, not an absent value.
    EXPECT_EQ(reopened.find<Note>(notes[2].id).value()->body, std::optional<QString>(QString()));
}

TEST_F(ObjectStoreTest, AFailedChangeRollsBackItsWholeTransaction)
{
    ObjectStore store = open();
    const Note kept = note(QStringLiteral("kept"));
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) { tx.add(kept); }).isSuccess());

    // Starts as true, so the false expected below can come only from the last add having been
    // tried and refused.
    bool laterChangeRan = true;
    // The callback does not pass the clash on, yet write() must still report failure: one failed
    // change decides the transaction.
    const Outcome<> written = store.write([&](WriteTransaction& tx) {
        tx.add(note(QStringLiteral("new")));
        tx.addOrUpdate(Note{kept.id, QStringLiteral("changed"), std::nullopt, 1, true, t0, {}});
        const Outcome<> clash = tx.add(Note{kept.id, QStringLiteral("same key"), std::nullopt, std::nullopt, std::nullopt, t0, {}});
        EXPECT_TRUE(clash.isFailure());
        laterChangeRan = tx.add(note(QStringLiteral("after"))).isSuccess();
    });

    EXPECT_TRUE(written.isFailure());
    EXPECT_FALSE(laterChangeRan);
    // Both earlier changes are undone: "new" is absent and the kept note has its old title and
    // values.
    EXPECT_EQ(store.objects<Note>().value(), QList<Note>{kept});
    // The store is still usable after a rollback.
    EXPECT_TRUE(store.write([&](WriteTransaction& tx) { tx.add(note(QStringLiteral("next"))); }).isSuccess());
}

TEST_F(ObjectStoreTest, AddOrUpdateReplacesByKeyInPlaceAndFindLooksUpByKey)
{
    ObjectStore store = open();
    const QList<Note> notes{note(QStringLiteral("a")), note(QStringLiteral("b")), note(QStringLiteral("c"))};
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) { for (const Note& n : notes) tx.add(n); }).isSuccess());

    // A copy keeps the key, which is what makes addOrUpdate replace the stored note instead of
    // adding a fourth.
    Note changed = notes[1];
    changed.title = QStringLiteral("b2");
    changed.tags = {QStringLiteral("t")};
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) { tx.addOrUpdate(changed); }).isSuccess());

    // The changed note keeps its middle place; a delete followed by an insert would move it to the
    // end.
    EXPECT_EQ(store.objects<Note>().value(), (QList<Note>{notes[0], changed, notes[2]}));
    EXPECT_EQ(store.find<Note>(changed.id).value(), std::optional<Note>(changed));
    // An unknown key is a successful lookup without a result, whereas a class without a primary
    // key, as on the next line, makes the lookup an error.
    EXPECT_EQ(store.find<Note>(QUuid::createUuid()).value(), std::nullopt);
    EXPECT_EQ(store.find<Entry>(qint64(1)).error().code, ObjectStoreError::NoPrimaryKey);
}

TEST_F(ObjectStoreTest, ObjectsComeInStoredOrderAndSortsKeepItForTies)
{
    ObjectStore store = open();
    // Two pairs of equal rank, stored in an order that matches neither rank nor name, so each
    // expected list below can come from only one rule.
    addEntries(store, {{"d", 2}, {"a", 1}, {"c", 2}, {"b", 1}});
    EXPECT_EQ(entries(store), (QList<Entry>{{"d", 2}, {"a", 1}, {"c", 2}, {"b", 1}}));
    EXPECT_EQ(entries(store, ObjectQuery().sorted("rank", true)), (QList<Entry>{{"a", 1}, {"b", 1}, {"d", 2}, {"c", 2}}));
    // Only the ranks are reversed: d was stored before c and stays before it, and a likewise stays
    // before b.
    EXPECT_EQ(entries(store, ObjectQuery().sorted("rank", false)), (QList<Entry>{{"d", 2}, {"c", 2}, {"a", 1}, {"b", 1}}));
    EXPECT_EQ(entries(store, ObjectQuery().sorted("name", false)), (QList<Entry>{{"d", 2}, {"c", 2}, {"b", 1}, {"a", 1}}));
    // Ties asked to follow the sort: stored order as the next key, in the same direction.
    EXPECT_EQ(entries(store, ObjectQuery().sorted("rank", false, ObjectQuery::Ties::sortDirection)),
              (QList<Entry>{{"c", 2}, {"d", 2}, {"b", 1}, {"a", 1}}));
    // With an ascending sort the two tie rules agree, so this gives the same list as the plain
    // ascending sort above.
    EXPECT_EQ(entries(store, ObjectQuery().sorted("rank", true, ObjectQuery::Ties::sortDirection)),
              (QList<Entry>{{"a", 1}, {"b", 1}, {"d", 2}, {"c", 2}}));
    // f ties with a and b and must follow them as the latest stored, even in a descending sort.
    addEntries(store, {{"f", 1}, {"g", 3}});
    EXPECT_EQ(entries(store, ObjectQuery().sorted("rank", false)),
              (QList<Entry>{{"g", 3}, {"d", 2}, {"c", 2}, {"a", 1}, {"b", 1}, {"f", 1}}));
    // Takes f and g out again, so that the checks below start from the first four entries.
    ASSERT_TRUE(store.write([](WriteTransaction& tx) { tx.removeAll<Entry>(ObjectQuery().where("name", QStringLiteral("f"))); }).isSuccess());
    ASSERT_TRUE(store.write([](WriteTransaction& tx) { tx.removeAll<Entry>(ObjectQuery().where("name", QStringLiteral("g"))); }).isSuccess());

    // A deletion leaves the others in order; a new object comes last.
    ASSERT_TRUE(store.write([](WriteTransaction& tx) { tx.removeAll<Entry>(ObjectQuery().where("name", QStringLiteral("d"))); }).isSuccess());
    addEntries(store, {{"e", 0}});
    EXPECT_EQ(entries(store), (QList<Entry>{{"a", 1}, {"c", 2}, {"b", 1}, {"e", 0}}));
}

TEST_F(ObjectStoreTest, FiltersCompareBoundValuesExactly)
{
    ObjectStore store = open();
    // The titles differ by just case or a trailing space, and one is a piece of SQL that would
    // match every row if it were pasted into the statement instead of bound.
    const QList<Note> notes{note(QStringLiteral("Cat")), note(QStringLiteral("cat")), note(QStringLiteral("Cat ")),
                            note(QStringLiteral("' OR 1=1 --"), QStringLiteral("b")), note(QStringLiteral("Cat"), QStringLiteral("b"))};
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) { for (const Note& n : notes) tx.add(n); }).isSuccess());

    // Reads the titles in stored order, so the expected lists also fix the order of matches.
    const auto titles = [&](const ObjectQuery& query) {
        QStringList result;
        const QList<Note> found = store.objects<Note>(query).value();
        for (const Note& n : found) result.append(n.title);
        return result;
    };
    struct Case {
        ObjectQuery query;
        QStringList expected;
    };
    // Conditions add up: two notes are titled "Cat", and the one on the body picks one of them. An
    // empty PropertyValue matches an absent body, while empty text matches none, since no note
    // here has an empty body.
    const QList<Case> cases{
        {ObjectQuery().where("title", QStringLiteral("Cat")), {"Cat", "Cat"}},
        {ObjectQuery().where("title", QStringLiteral("cat")), {"cat"}},
        {ObjectQuery().where("title", QStringLiteral("Cat ")), {"Cat "}},
        {ObjectQuery().where("title", QStringLiteral("' OR 1=1 --")), {"' OR 1=1 --"}},
        {ObjectQuery().where("title", QStringLiteral("Cat")).where("body", PropertyValue()), {"Cat"}},
        {ObjectQuery().where("title", QStringLiteral("Cat")).where("body", QStringLiteral("b")), {"Cat"}},
        {ObjectQuery().where("body", QStringLiteral("")), {}},
        {ObjectQuery().where("title", QStringLiteral("Dog")), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(titles(c.query), c.expected) << c.expected.join('|').toStdString();
}

TEST_F(ObjectStoreTest, NamesOutsideTheSchemaAndMismatchedValuesAreRefused)
{
    ObjectStore store = open();
    addEntries(store, {{"a", 1}});
    struct Case {
        const char* what;
        ObjectQuery query;
        int code;
    };
    // Property names cannot be bound like values, so they have to be checked against the schema.
    // Values are not converted: neither the text "1" nor true passes for an integer, although rank
    // 1 is stored.
    const QList<Case> cases{
        {"sort by text that is no property", ObjectQuery().sorted("rank; DROP TABLE Entry", true), ObjectStoreError::UnknownProperty},
        {"filter on no property", ObjectQuery().where("rank = 1 OR 1", qint64(1)), ObjectStoreError::UnknownProperty},
        {"text for an integer", ObjectQuery().where("rank", QStringLiteral("1")), ObjectStoreError::TypeMismatch},
        {"Boolean for an integer", ObjectQuery().where("rank", true), ObjectStoreError::TypeMismatch},
    };
    for (const Case& c : cases) {
        // Uses the overload that takes a schema and returns rows, so the error is seen without
        // conversion to a type.
        const Result<QList<ObjectRow>> rows = store.objects(Entry::schema(), c.query);
        ASSERT_TRUE(rows.isFailure()) << c.what;
        EXPECT_EQ(rows.error().code, c.code) << c.what;
    }
    // The property exists, but a list has no order to sort by, hence a different code from the
    // unknown names above.
    EXPECT_EQ(store.objects(Note::schema(), ObjectQuery().sorted("tags", true)).error().code, ObjectStoreError::NotSortable);

    // A well-formed schema that is not among the classes the store was opened with.
    const ObjectSchema stranger(QStringLiteral("Stranger"), {{QStringLiteral("x"), PropertyType::Integer}});
    EXPECT_EQ(store.objects(stranger).error().code, ObjectStoreError::UnknownClass);
    // Leaves out rank, which an Entry needs; the add must fail instead of filling in a default.
    ObjectRow incomplete;
    incomplete.set(QStringLiteral("name"), QStringLiteral("no rank"));
    EXPECT_EQ(store.write([&](WriteTransaction& tx) { tx.add(Entry::schema(), incomplete); }).error().code,
              ObjectStoreError::MissingValue);

    // None of the refused calls changed the data.
    EXPECT_EQ(entries(store), (QList<Entry>{{"a", 1}}));
}

TEST_F(ObjectStoreTest, RemovesOneByKeyOrEveryResultOfAQuery)
{
    ObjectStore store = open();
    const Note a = note(QStringLiteral("a")), b = note(QStringLiteral("b"));
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) { tx.add(a); tx.add(b); }).isSuccess());
    addEntries(store, {{"x", 1}, {"y", 2}, {"x", 3}});

    // Filled inside the transactions and checked after them. They start empty, so a callback that
    // never ran could not pass for an answer of false or 0.
    std::optional<bool> first, second;
    std::optional<qint64> matched, rest;
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) {
        first = tx.remove<Note>(a.id).value();
        // The second removal runs in the same transaction and already sees the first, so it finds
        // nothing; that is a result of false, not an error.
        second = tx.remove<Note>(a.id).value();
        // Returns how many objects went: two of the three entries are named x.
        matched = tx.removeAll<Entry>(ObjectQuery().where("name", QStringLiteral("x"))).value();
    }).isSuccess());
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, false);
    EXPECT_EQ(matched, 2);
    EXPECT_EQ(store.objects<Note>().value(), QList<Note>{b});
    EXPECT_EQ(entries(store), (QList<Entry>{{"y", 2}}));

    // Without a query it removes the whole class, here the one entry that is left.
    ASSERT_TRUE(store.write([&](WriteTransaction& tx) { rest = tx.removeAll<Entry>().value(); }).isSuccess());
    EXPECT_EQ(rest, 1);
    EXPECT_TRUE(entries(store).isEmpty());
}

TEST_F(ObjectStoreTest, StoresOnOneFileSeeEachOthersCommits)
{
    // Opened before the other store writes, so its later read must not be answered from an older
    // state.
    ObjectStore kept = open();
    {
        ObjectStore perCall = open();
        addEntries(perCall, {{"from another connection", 1}});
    }
    EXPECT_EQ(entries(kept), (QList<Entry>{{"from another connection", 1}}));
}

TEST_F(ObjectStoreTest, TheDefaultConfigurationLivesInDocumentsOfTheDataFolder)
{
    EXPECT_EQ(ObjectStoreConfiguration::defaultFilePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Documents/default.db"));

    // The default configuration is shared by the whole process, so it is kept here and put back
    // below; otherwise later code would open a file in this test's folder.
    const ObjectStoreConfiguration previous = ObjectStoreConfiguration::defaultConfiguration();
    ObjectStoreConfiguration::setDefaultConfiguration(configuration(QStringLiteral("elsewhere.db")));
    {
        // Opens without an argument, the one call here that goes through the default
        // configuration.
        Result<ObjectStore> store = ObjectStore::open();
        ASSERT_TRUE(store.isSuccess());
        EXPECT_EQ(store.value().configuration().filePath, dir.path("elsewhere.db"));
    }
    ObjectStoreConfiguration::setDefaultConfiguration(previous);
    EXPECT_TRUE(QFileInfo(dir.path("elsewhere.db")).isFile());
}

} // namespace
} // namespace ornivel

namespace ornivel {
namespace {

// What a store must still do on a file it cannot write: read everything, refuse saves with an
// error. 0 when it does, else which step failed.
int readsButRefusesWrites(const ObjectStoreConfiguration& configuration)
{
    Result<ObjectStore> store = ObjectStore::open(configuration);
    if (store.isFailure()) return 1;
    if (!store.value().isReadOnly()) return 2;
    // Relies on the two entries that SetUp stores. Sorting by falling rank gives b before a, the
    // reverse of stored order, so the query has to really run.
    const Result<QList<Entry>> entries = store.value().objects<Entry>(ObjectQuery().sorted(QStringLiteral("rank"), false));
    if (entries.isFailure() || entries.value() != QList<Entry>{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}}) return 3;
    if (store.value().write([](WriteTransaction& tx) { tx.add(Entry{QStringLiteral("c"), 3}); }).isSuccess()) return 4;
    return 0;
}

// Fills the file while it is still writable; the store closes at the end of SetUp, before a test
// takes the rights or the space away.
class UnwritableStoreTest : public ObjectStoreTest {
protected:
    void SetUp() override
    {
        ObjectStore store = open();
        addEntries(store, {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
    }
};

// A full disk, as a file-size limit of one byte: nothing can grow, the write-ahead log's index
// cannot even be made. Run in a child process, which alone gets the limit.
TEST_F(UnwritableStoreTest, AFullDiskIsStillRead)
{
    // In this style the child runs the test again from its start, with a fixture and folder of its
    // own. Since it exits without running destructors, the child removes that folder itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ignoring the signal turns a write beyond the limit into an ordinary error instead of the
    // death of the process. Only the soft limit is lowered, so the child can raise it again up to
    // the hard one before it cleans up. The helper's step number becomes the exit code, and 0
    // means that every step held.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1;
            setrlimit(RLIMIT_FSIZE, &limit);
            const int result = readsButRefusesWrites(configuration());
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_FSIZE, &limit);
            QDir(dir.path()).removeRecursively();
            test::endChild(result);
        },
        ::testing::ExitedWithCode(0), "");

    // Once there is room again, the file is written as before.
    ObjectStore store = open();
    // The parent never had the limit, so its own file is writable.
    EXPECT_FALSE(store.isReadOnly());
    addEntries(store, {{QStringLiteral("c"), 3}});
    EXPECT_EQ(entries(store).size(), 3);
}

// Read-only for its owner, in a child that is not root, whose rights would ignore the permissions.
TEST_F(UnwritableStoreTest, AReadOnlyFileIsStillReadAndWrittenOnceItMayBe)
{
    const QString file = configuration().filePath;
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    // The folder loses its write right too, so no log files can be created beside the database. It
    // keeps the execute right, without which the file could not be reached at all.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto readThenWritten = [&] {
        EXPECT_EQ(readsButRefusesWrites(configuration()), 0);

        // Opened while writing is still forbidden, and the rights are given back only afterwards:
        // the point is that an open store recovers without being reopened.
        Result<ObjectStore> store = ObjectStore::open(configuration());
        ASSERT_TRUE(store.isSuccess());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        // The same store writes as soon as the file may be written.
        ASSERT_TRUE(store.value().write([](WriteTransaction& tx) { tx.add(Entry{QStringLiteral("c"), 3}); }).isSuccess());
        EXPECT_FALSE(store.value().isReadOnly());
        EXPECT_EQ(entries(store.value()).size(), 3);
    };
    EXPECT_TRUE(test::inUnprivilegedChild(dir.path(), readThenWritten));
    // Read by the parent from the same folder: the two entries from SetUp and the one the child
    // committed.
    EXPECT_EQ(entries(open()).size(), 3);
}

} // namespace
} // namespace ornivel
