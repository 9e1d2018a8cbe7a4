// Reading a class a page at a time from the last object of the page before, and answering the
// same queries over rows held in memory (what reads are shown while writes wait).
#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/RowSelection.h"
#include "platform/objectstore/WriteBatch.h"
#include "tests/platform/objectstore/TestObjects.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace ornivel {
namespace {

using test::Note;

const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

class PagedReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjectStoreConfiguration c;
        c.filePath = dir.path(QStringLiteral("paged.db"));
        c.schemaVersion = 1;
        c.classes = {Note::schema()};
        Result<ObjectStore> opened = ObjectStore::open(c);
        ASSERT_TRUE(opened.isSuccess()) << opened.error().message.toStdString();
        store.emplace(std::move(opened).value());
        // Runs of ties on the sort key, in a stored order that is not the key's.
        const int seconds[] = {3, 1, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9};
        ASSERT_TRUE(store->write([&](WriteTransaction& tx) {
            int i = 0;
            for (const int s : seconds) {
                Note n{QUuid::createUuid(), QStringLiteral("note %1").arg(i), std::nullopt, i, i % 3 == 0, start.addSecs(s), {}};
                tx.add(n);
                ++i;
            }
        }).isSuccess());
    }

    QList<qint64> counts(const ObjectQuery& query) const
    {
        const Result<QList<Note>> read = store->objects<Note>(query);
        EXPECT_TRUE(read.isSuccess()) << read.error().message.toStdString();
        QList<qint64> result;
        for (const Note& n : read.isSuccess() ? read.value() : QList<Note>{}) result.append(n.count.value_or(-1));
        return result;
    }

    static QList<qint64> counts(const QList<ObjectRow>& rows)
    {
        QList<qint64> result;
        for (const ObjectRow& row : rows) result.append(row.integer(QStringLiteral("count")).value_or(-1));
        return result;
    }

    QList<ObjectRow> storedOrder() const { return store->objects(Note::schema()).value(); }

    test::TempDir dir;
    std::optional<ObjectStore> store;
};

const QList<std::pair<const char*, ObjectQuery>> orders{
    {"stored order", ObjectQuery()},
    {"newest first, ties newest first", ObjectQuery().sorted(QStringLiteral("at"), false, ObjectQuery::Ties::sortDirection)},
    {"oldest first", ObjectQuery().sorted(QStringLiteral("at"), true)},
    {"oldest first, ties by the sort", ObjectQuery().sorted(QStringLiteral("at"), true, ObjectQuery::Ties::sortDirection)},
    {"a condition, newest first",
     ObjectQuery().where(QStringLiteral("flag"), true).sorted(QStringLiteral("at"), false, ObjectQuery::Ties::sortDirection)},
};

TEST_F(PagedReadTest, PagesReadFromTheLastObjectOfThePageBeforeJoinUpIntoTheWhole)
{
    for (const auto& [what, order] : orders) {
        SCOPED_TRACE(what);
        const QList<qint64> whole = counts(order);
        ASSERT_FALSE(whole.isEmpty());
        QList<qint64> joined;
        std::optional<QUuid> last;
        for (int page = 0; page < 20; ++page) {
            ObjectQuery next = order;
            if (last) next.after(*last);
            const QList<Note> read = store->objects<Note>(next.windowed(0, 3)).value();
            if (read.isEmpty()) break;
            for (const Note& n : read) joined.append(*n.count);
            last = read.last().id;
        }
        EXPECT_EQ(joined, whole);
    }
    // After an object no longer stored there is nothing to read from.
    EXPECT_TRUE(counts(ObjectQuery().sorted(QStringLiteral("at"), false, ObjectQuery::Ties::sortDirection).after(QUuid::createUuid())).isEmpty());
    // A descending order whose ties keep stored order is not strict: there is no point to read from.
    const Result<QList<Note>> refused =
        store->objects<Note>(ObjectQuery().sorted(QStringLiteral("at"), false).after(store->objects<Note>().value().first().id));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().code, ObjectStoreError::UnsupportedQuery);
}

// Over the rows in memory, each query gives what the store gives: with and without its sort's
// ties, conditions, windows and cursors, and after changes kept in a batch once they are made.
TEST_F(PagedReadTest, RowsInMemoryAnswerAQueryAsTheStoreDoes)
{
    QList<std::pair<std::string, ObjectQuery>> queries;
    const QUuid middle = store->objects<Note>().value()[7].id;
    for (const auto& [what, order] : orders) {
        queries.append({what, order});
        queries.append({std::string(what) + ", a window", ObjectQuery(order).windowed(2, 5)});
        queries.append({std::string(what) + ", after an object", ObjectQuery(order).after(middle).windowed(0, 4)});
    }
    queries.append({"newest first, ties in stored order", ObjectQuery().sorted(QStringLiteral("at"), false)});
    queries.append({"by title", ObjectQuery().sorted(QStringLiteral("title"), false)});

    WriteBatch batch;
    batch.remove<Note>(middle)
        .add(Note{QUuid::createUuid(), QStringLiteral("added"), std::nullopt, 100, true, start.addSecs(5), {}})
        .removeAll<Note>(ObjectQuery().where(QStringLiteral("count"), qint64(2)));
    for (const bool changed : {false, true}) {
        if (changed) {
            QList<ObjectRow> rows = storedOrder();
            batch.applyTo(Note::schema(), rows);
            ASSERT_TRUE(store->write([&](WriteTransaction& tx) { batch.applyTo(tx); }).isSuccess());
            EXPECT_EQ(counts(rows), counts(storedOrder())) << "the batch changes rows as the store";
        }
        for (const auto& [what, query] : queries) {
            SCOPED_TRACE(what + (changed ? ", after the batch" : ""));
            if (changed && query.cursor()) continue; // the cursor's object is gone
            EXPECT_EQ(counts(RowSelection::select(Note::schema(), query, storedOrder())), counts(query));
        }
    }
}

} // namespace
} // namespace ornivel
