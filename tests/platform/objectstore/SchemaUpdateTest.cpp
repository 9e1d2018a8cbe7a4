/*
 * Opens database files in several starting states through ObjectStore::open and checks what
 * becomes of the file. The fixture supplies one path, a current configuration at schema version 3
 * and a way to write a version 2 file; its migration callback records the old versions it is
 * given, so an empty list means no migration ran. Most tests then go behind the store with
 * RawSqlite or plain file reads, because the store's own answers could not show what was left on
 * disk. Files too new or failing in migration must stay as they were, while damaged or misplaced
 * ones are moved aside and replaced.
 */
#include "platform/core/Diagnostics.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/ObjectStoreError.h"
#include "tests/platform/objectstore/TestObjects.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace ornivel {
namespace {

using test::Entry;
using test::Note;
using test::RawSqlite;

// Note as an earlier release stored it: without "count" and "tags", and no Entry class yet.
const ObjectSchema& oldNoteSchema()
{
    // Apart from the two missing properties, this has to agree with Note::schema(), since the
    // tests read the rows back as Note. It also declares no indexes, and the index test relies on
    // that when it expects none in the old file.
    static const ObjectSchema schema(QStringLiteral("Note"), {
        {QStringLiteral("id"), PropertyType::Uuid, false, true},
        {QStringLiteral("title"), PropertyType::Text, false, false},
        {QStringLiteral("body"), PropertyType::Text, true, false},
        {QStringLiteral("flag"), PropertyType::Boolean, true, false},
        {QStringLiteral("at"), PropertyType::Date, false, false},
    });
    return schema;
}

// Each test gets its own fixture, and with it an empty folder and an empty list of migrations.
class SchemaUpdateTest : public ::testing::Test {
protected:
    QString path() const { return dir.path("default.db"); }

    // Tests that need a variation copy this configuration and change one part, such as the
    // version, the classes or the migration. The callback captures the fixture, so it must not run
    // after the test has ended.
    ObjectStoreConfiguration current()
    {
        ObjectStoreConfiguration c;
        c.filePath = path();
        c.schemaVersion = 3;
        c.classes = {Note::schema(), Entry::schema()};
        // Leaves the transaction alone and only notes the version found. Whatever the file gains
        // during an update therefore comes from the store, not from this callback.
        c.migration = [this](WriteTransaction&, quint64 oldVersion) { migratedFrom.append(oldVersion); };
        return c;
    }

    // Writes a file of schema version 2 holding two notes.
    void writeOldFile()
    {
        // The store lives only inside this function, so it is gone before the caller opens the
        // same path with another configuration or damages the file.
        ObjectStoreConfiguration old;
        old.filePath = path();
        old.schemaVersion = 2;
        old.classes = {oldNoteSchema()};
        Result<ObjectStore> store = ObjectStore::open(old);
        ASSERT_TRUE(store.isSuccess()) << store.error().message.toStdString();
        ASSERT_TRUE(store.value().write([&](WriteTransaction& tx) {
            for (const QString& title : {QStringLiteral("first"), QStringLiteral("second")}) {
                ObjectRow row;
                row.set(QStringLiteral("id"), QUuid::createUuid());
                row.set(QStringLiteral("title"), title);
                // The body is left unset, which the schema allows because that property is
                // optional.
                row.set(QStringLiteral("flag"), true);
                // Both notes get the same date, one second after the epoch. A sort by "at" is thus
                // a tie, and the order of adding has to decide it.
                row.set(QStringLiteral("at"), QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
                tx.add(oldNoteSchema(), row);
            }
        }).isSuccess());
    }

    // A file that cannot be opened reads as empty, so a comparison of two results cannot tell a
    // missing file from an empty one.
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file name default.db under this folder is also spelled out in the patterns that search
    // for files set aside; change them together.
    test::TempDir dir;
    QList<quint64> migratedFrom;
};

TEST_F(SchemaUpdateTest, AnOlderFileKeepsItsObjectsAndGainsTheNewProperties)
{
    writeOldFile();
    {
        // The inner scope ends the store's life before RawSqlite looks at the same file.
        Result<ObjectStore> store = ObjectStore::open(current());
        ASSERT_TRUE(store.isSuccess()) << store.error().message.toStdString();
        const QList<Note> notes = store.value().objects<Note>().value();
        ASSERT_EQ(notes.size(), 2);
        EXPECT_EQ(notes[0].title, QStringLiteral("first"));
        EXPECT_EQ(notes[1].title, QStringLiteral("second"));
        EXPECT_EQ(notes[0].flag, true);
        EXPECT_EQ(notes[0].count, std::nullopt);   // a new optional property starts absent
        EXPECT_TRUE(notes[0].tags.isEmpty());      // a new list starts empty
        EXPECT_TRUE(store.value().objects<Entry>().value().isEmpty());
    }
    // One entry with value 2 shows that the callback ran once and was told the version found in
    // the file, not the one being moved to.
    EXPECT_EQ(migratedFrom, QList<quint64>{2});
    EXPECT_EQ(RawSqlite(path()).integer(QStringLiteral("PRAGMA user_version")), 3);

    // Once up to date, the file is opened as it is.
    ASSERT_TRUE(ObjectStore::open(current()).isSuccess());
    // Still a single entry after the second opening: the stored version is now 3, equal to the
    // configured one, so the callback was not called again.
    EXPECT_EQ(migratedFrom, QList<quint64>{2});
}

// A file that did not exist has no old version to convert from, so it is created at version 3
// directly.
TEST_F(SchemaUpdateTest, ANewFileIsNotMigrated)
{
    ASSERT_TRUE(ObjectStore::open(current()).isSuccess());
    EXPECT_TRUE(migratedFrom.isEmpty());
}

TEST_F(SchemaUpdateTest, AFailedMigrationLeavesTheFileAsItWas)
{
    writeOldFile();
    ObjectStoreConfiguration c = current();
    // Failing the transaction from within the callback has to make open() itself fail, and with
    // this very message, so that the caller learns why the conversion stopped.
    c.migration = [](WriteTransaction& tx, quint64) {
        tx.fail(ObjectStoreError::make(ObjectStoreError::Aborted, QStringLiteral("cannot convert")));
    };
    const Result<ObjectStore> store = ObjectStore::open(c);
    ASSERT_TRUE(store.isFailure());
    EXPECT_EQ(store.error().message, QStringLiteral("cannot convert"));

    // The checks go through the parts of an update one by one: the version number, the new Entry
    // table, the new column of Note and the rows. Each could survive on its own if it were changed
    // outside the transaction that was given up.
    RawSqlite raw(path());
    EXPECT_EQ(raw.integer(QStringLiteral("PRAGMA user_version")), 2);
    // The list must be exactly Note: an Entry table would mean that the new class had stayed
    // behind.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")), QStringList{QStringLiteral("Note")});
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM pragma_table_info('Note') WHERE name = 'tags'")), 0);
    EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM Note")), 2);
}

TEST_F(SchemaUpdateTest, FilesThatCannotBeOpenedAreReportedAndLeftAlone)
{
    // A case without a code is checked only for the error's domain and for a message that is not
    // empty.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::optional<int> code;
    };
    const QList<Case> cases{
        {"a newer schema version",
         [this] {
             // A new file is created at version 4, one above the 3 that current() asks for.
             // Creating it calls no migration, so the list can still be expected empty at the end.
             ObjectStoreConfiguration newer = current();
             newer.schemaVersion = 4;
             ASSERT_TRUE(ObjectStore::open(newer).isSuccess());
         },
         int(ObjectStoreError::NewerSchema)},
    };
    for (const Case& c : cases) {
        // One of these two calls clears the path whether the previous case left a file or a folder
        // there.
        QFile::remove(path());
        QDir(path()).removeRecursively();
        c.prepare();
        // Taken after the preparation and before the opening under test, so that any byte changed
        // by the refused opening shows.
        const QByteArray before = fileBytes();

        const Result<ObjectStore> store = ObjectStore::open(current());
        ASSERT_TRUE(store.isFailure()) << c.what;
        EXPECT_EQ(store.error().domain, ObjectStoreError::domain()) << c.what;
        EXPECT_FALSE(store.error().message.isEmpty()) << c.what;
        if (c.code) {
            EXPECT_EQ(store.error().code, *c.code) << c.what;
        }
        EXPECT_EQ(fileBytes(), before) << c.what;
    }
    EXPECT_TRUE(migratedFrom.isEmpty());
}

TEST_F(SchemaUpdateTest, ADamagedFileIsSetAsideWithItsBytesIntactAndAFreshOneOpened)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const QList<Case> cases{
        {"text instead of a database",
         [this] {
             QFile file(path());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 38 bytes repeated 200 times make 7600, so the file is long enough to hold a
             // database header and is rejected for its content, not for being short.
             file.write(QByteArray("this is not a database file, just text").repeated(200));
         }},
        {"a database whose schema page is garbled",
         [this] {
             writeOldFile();
             QFile file(path());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek(100)); // the first page's tree, right after the file header
             // Bytes 100 to 499 are overwritten and the 100-byte header stays valid. The file
             // still looks like a database at first, and the damage shows only when its schema is
             // read.
             file.write(QByteArray(400, '\x5a'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole folder is emptied, since a file set aside by the previous case would otherwise
        // be counted again below.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        c.damage();
        const QByteArray damaged = fileBytes();

        QStringList diagnostics;
        // The sink refers to a local list, so the previous one is put back straight after the
        // opening, before the first ASSERT that could leave the function.
        const Diagnostics::Sink previous = Diagnostics::setSink([&](const QString& line) { diagnostics << line; });
        Result<ObjectStore> store = ObjectStore::open(current());
        Diagnostics::setSink(previous);
        ASSERT_TRUE(store.isSuccess()) << store.error().message.toStdString();

        // The damaged bytes are kept beside the new file, and the diagnostic says where.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("default.db.corrupt-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
        QFile kept(dir.path(aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
        // A single line for the whole event; it has to name the file that was set aside, so that a
        // user can find the old data.
        ASSERT_EQ(diagnostics.size(), 1);
        EXPECT_TRUE(diagnostics.first().contains(aside.first())) << diagnostics.first().toStdString();

        // The new file works as any new one.
        EXPECT_TRUE(store.value().objects<Note>().value().isEmpty());
        EXPECT_TRUE(store.value().write([](WriteTransaction& tx) { tx.add(Entry{QStringLiteral("after"), 1}); }).isSuccess());
        EXPECT_EQ(store.value().objects<Entry>().value().size(), 1);
        // The damaged file counts as no older version, even in the second case, where it had been
        // written at version 2.
        EXPECT_TRUE(migratedFrom.isEmpty());
        migratedFrom.clear();
    }
}

// SQLite would only fail on each with an I/O error, start after start.
TEST_F(SchemaUpdateTest, AnythingButAFileInItsPlaceIsSetAsideAndAFreshOneOpened)
{
    // Several cases hold this by reference, so it has to outlive the loop. It stays right
    // throughout because the folder is recreated under the same name each time.
    const QByteArray native = QFile::encodeName(path());
    const QList<std::pair<const char*, std::function<bool()>>> cases{
        {"a folder", [this] { return QDir().mkpath(path() + QStringLiteral("/inside")); }},
        {"a FIFO", [&] { return ::mkfifo(native.constData(), 0600) == 0; }},
        {"a link to /dev/zero", [&] { return ::symlink("/dev/zero", native.constData()) == 0; }},
        {"a FIFO as its log, beside a sound database",
         [&] {
             if (!ObjectStore::open(current()).isSuccess()) return false;
             // mkfifo fails when the name is taken, so a log left by the store just opened has to
             // go first.
             QFile::remove(path() + QStringLiteral("-wal"));
             return ::mkfifo((native + "-wal").constData(), 0600) == 0;
         }},
        // SQLite looks for a rollback journal before it reads the file, also in WAL mode.
        {"a FIFO as its rollback journal", [&] { return ::mkfifo((native + "-journal").constData(), 0600) == 0; }},
        {"a link to /dev/zero as its rollback journal",
         [&] { return ::symlink("/dev/zero", (native + "-journal").constData()) == 0; }},
        {"a folder as its rollback journal, beside a sound database",
         [&] { return ObjectStore::open(current()).isSuccess() && QDir().mkpath(path() + QStringLiteral("-journal")); }},
    };
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        ASSERT_TRUE(place());

        QStringList diagnostics;
        const Diagnostics::Sink previous = Diagnostics::setSink([&](const QString& line) { diagnostics << line; });
        Result<ObjectStore> store = ObjectStore::open(current());
        Diagnostics::setSink(previous);
        ASSERT_TRUE(store.isSuccess()) << store.error().message.toStdString();
        // Opening alone might not touch the log or the journal; a write shows that the names
        // beside the database are usable again.
        EXPECT_TRUE(store.value().write([](WriteTransaction& tx) { tx.add(Entry{QStringLiteral("after"), 1}); }).isSuccess());

        // The second star also matches names with "-wal" or "-journal" before the suffix.
        // QDir::System is needed because FIFOs and links to devices are not listed without it.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("default.db*.corrupt-*")},
                                                             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
        // isFile() follows links, so the second test is needed to rule out a link that leads to a
        // regular file.
        EXPECT_TRUE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());
        ASSERT_EQ(diagnostics.size(), 1);
        EXPECT_TRUE(diagnostics.first().contains(aside.first())) << diagnostics.first().toStdString();
    }
}

TEST_F(SchemaUpdateTest, IndexesAreDeclaredWithTheClassAndAddedToFilesThatLackThem)
{
    // SQLite makes indexes of its own for some keys and stores no SQL text for them. The condition
    // on sql leaves those out, so only declared ones are compared.
    const QString indexes = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Note' AND sql IS NOT NULL ORDER BY name");
    const QStringList declared{QStringLiteral("Note_at"), QStringLiteral("Note_title")};
    writeOldFile();
    EXPECT_TRUE(RawSqlite(path()).column(indexes).isEmpty());

    // The first pass updates a version 2 file. The second finds version 3 with the indexes dropped
    // by the end of the first, so they must be restored without any change of version.
    for (const char* step : {"an older file", "a file of this version whose indexes were dropped"}) {
        SCOPED_TRACE(step);
        {
            Result<ObjectStore> store = ObjectStore::open(current());
            ASSERT_TRUE(store.isSuccess()) << store.error().message.toStdString();
            const QList<Note> notes = store.value().objects<Note>(ObjectQuery().sorted(QStringLiteral("at"), false)).value();
            ASSERT_EQ(notes.size(), 2);
            // The dates are equal, so "first" leads only because ties keep the order of adding.
            EXPECT_EQ(notes[0].title, QStringLiteral("first"));
        }
        RawSqlite raw(path());
        EXPECT_EQ(raw.column(indexes), declared);
        // Lookups and sorts of the store's own form use them.
        const QStringList lookup = raw.column(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Note WHERE title IS 'first' ORDER BY _order"), 3);
        EXPECT_TRUE(lookup.join(QLatin1Char(' ')).contains(QLatin1String("INDEX Note_title"))) << lookup.join(QLatin1Char(' ')).toStdString();
        // Column 3 of a query plan holds its readable description, which names the index used.
        const QStringList sorted = raw.column(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM Note ORDER BY at DESC, _order ASC"), 3);
        EXPECT_TRUE(sorted.join(QLatin1Char(' ')).contains(QLatin1String("INDEX Note_at"))) << sorted.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM Note")), 2);
        // Prepares the second pass; the raw connection closes at the end of the loop body, before
        // the store opens the file again.
        ASSERT_TRUE(raw.execute(QStringLiteral("DROP INDEX Note_at; DROP INDEX Note_title")));
    }
}

TEST_F(SchemaUpdateTest, ClassDefinitionsThatSqlCannotCarryAreRefused)
{
    // In order: a space in the class name, a quote in a property name, the store's own _order
    // column, names differing only in case, an optional key, a date as key, then indexes on an
    // unknown property, on a list, on nothing, and declared twice.
    const QList<ObjectSchema> invalid{
        ObjectSchema(QStringLiteral("Bad Name"), {{QStringLiteral("x"), PropertyType::Integer}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("x\"); DROP"), PropertyType::Integer}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("_order"), PropertyType::Integer}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("a"), PropertyType::Integer}, {QStringLiteral("A"), PropertyType::Text}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("k"), PropertyType::Integer, true, true}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("k"), PropertyType::Date, false, true}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("a"), PropertyType::Integer}}, {{QStringLiteral("b")}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("a"), PropertyType::TextList}}, {{QStringLiteral("a")}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("a"), PropertyType::Integer}}, {{}}),
        ObjectSchema(QStringLiteral("T"), {{QStringLiteral("a"), PropertyType::Integer}}, {{QStringLiteral("a")}, {QStringLiteral("a")}}),
    };
    for (const ObjectSchema& schema : invalid) {
        ObjectStoreConfiguration c = current();
        c.classes = {schema};
        const Result<ObjectStore> store = ObjectStore::open(c);
        ASSERT_TRUE(store.isFailure());
        EXPECT_EQ(store.error().code, ObjectStoreError::InvalidSchema) << store.error().message.toStdString();
    }
    // No attempt may have created the file, so a definition has to be checked before the database
    // is opened.
    EXPECT_FALSE(QFile::exists(path()));
}

} // namespace
} // namespace ornivel
