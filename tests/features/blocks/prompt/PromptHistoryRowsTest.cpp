// The history's rows read a page at a time, in any order the list asks for them, against the
// whole history read at once.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredPromptData.h"
#include "features/blocks/prompt/history/PromptHistoryRows.h"
#include "platform/dispatch/ManualClockScope.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QSet>

namespace ornivel {
namespace {

constexpr qsizetype kPages = 13;

// A history of kPages pages, the last one short: runs of five entries in one second, and a run of
// a hundred over two pages' edges. Gives how many entries it holds.
qsizetype fillJumpedHistory(LocalStorageManager& manager)
{
    const qsizetype total = (kPages - 1) * PromptHistoryRows::kPageRows + 17;
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    const Outcome<> filled = manager.database()->write([&](WriteTransaction& tx) {
        for (qsizetype i = 0; i < total; ++i) {
            const qsizetype second = i >= 300 && i < 400 ? 300 : i / 5;
            tx.add(StoredPromptData(PromptData{QUuid::createUuid(), start.addSecs(second), QStringLiteral("prompt %1").arg(i), std::nullopt}));
        }
    });
    EXPECT_TRUE(filled.isSuccess());
    return total;
}

// Every page of the rows, each seven on from the one before, round the pages: none next to one
// just read, so each far one is read after its edge.
QList<PromptData> jumpedThrough(const PromptHistoryRows& rows)
{
    QList<PromptData> read(rows.size());
    const qsizetype pages = (rows.size() + PromptHistoryRows::kPageRows - 1) / PromptHistoryRows::kPageRows;
    for (qsizetype step = 0, page = 6 % pages; step < pages; ++step, page = (page + 7) % pages)
        for (qsizetype i = page * PromptHistoryRows::kPageRows; i < std::min(rows.size(), (page + 1) * PromptHistoryRows::kPageRows); ++i) {
            const std::optional<PromptData> row = rows.at(i);
            if (row) read[i] = *row;
        }
    return read;
}

// The rows read are the whole history, every entry once and in its place.
void expectInPlace(const QList<PromptData>& read, const QList<PromptData>& whole)
{
    ASSERT_EQ(read.size(), whole.size());
    QSet<QUuid> seen;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(read[i].id, whole[i].id) << "row " << i << ": " << read[i].promptText.toStdString() << " in place of "
                                           << whole[i].promptText.toStdString();
        seen.insert(read[i].id);
    }
    EXPECT_EQ(seen.size(), whole.size());
}

TEST(PromptHistoryRows, EveryRowIsTheEntryInItsPlaceWhicheverWayTheListWalks)
{
    test::TempDir dir;
    LocalStorageManager manager(DatabaseConfiguration::make(dir.path(QStringLiteral("history.db"))));
    LocalStorageFactory storage(manager);
    const qsizetype total = 5 * PromptHistoryRows::kPageRows + 17;
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    ASSERT_TRUE(manager.database()->write([&](WriteTransaction& tx) {
        // Runs of entries stamped in the same second, across the pages' edges.
        for (qsizetype i = 0; i < total; ++i)
            tx.add(StoredPromptData(PromptData{QUuid::createUuid(), start.addSecs(i / 5), QStringLiteral("prompt %1").arg(i), std::nullopt}));
    }).isSuccess());

    const QList<std::pair<const char*, std::function<QList<qsizetype>()>>> walks{
        {"down from the top", [&] { QList<qsizetype> w; for (qsizetype i = 0; i < total; ++i) w << i; return w; }},
        {"up from the end", [&] { QList<qsizetype> w; for (qsizetype i = total - 1; i >= 0; --i) w << i; return w; }},
        {"to the end, then up and down", [&] {
             QList<qsizetype> w{total - 1, 0};
             for (qsizetype i = total - 1; i >= 2 * PromptHistoryRows::kPageRows; --i) w << i;
             for (qsizetype i = 3 * PromptHistoryRows::kPageRows - 3; i < total; ++i) w << i;
             return w;
         }},
        {"jumps into the middle", [&] {
             return QList<qsizetype>{2 * PromptHistoryRows::kPageRows + 5, 3 * PromptHistoryRows::kPageRows + 1,
                                     PromptHistoryRows::kPageRows - 1, 4 * PromptHistoryRows::kPageRows, 2 * PromptHistoryRows::kPageRows - 1};
         }},
    };
    for (const bool ascending : {false, true}) {
        const QList<PromptData> whole = storage.getAllPrompts(QStringLiteral("creationTime"), ascending);
        ASSERT_EQ(whole.size(), total);
        for (const auto& [what, walk] : walks) {
            SCOPED_TRACE(std::string(what) + (ascending ? ", oldest first" : ", newest first"));
            const PromptHistoryRows rows(storage, QStringLiteral("creationTime"), ascending);
            ASSERT_EQ(rows.size(), total);
            for (const qsizetype i : walk()) {
                const std::optional<PromptData> row = rows.at(i);
                ASSERT_TRUE(row) << "row " << i;
                ASSERT_EQ(row->promptText, whole[i].promptText) << "row " << i;
            }
        }
    }
}

// Pages jumped to far from each other and from the ends, each read after its kept edge: put
// together they are the whole history, every entry once and in its place, ties and all, on a
// free database and on one another program holds, where a delete and a save are kept and laid
// over what the database gives.
TEST(PromptHistoryRows, PagesJumpedToInAnyOrderMakeUpTheWholeHistoryOnceEach)
{
    ManualClockScope scheduler;
    test::TempDir dir;
    const QString path = dir.path(QStringLiteral("history.db"));
    LocalStorageManager manager(DatabaseConfiguration::make(path));
    LocalStorageFactory storage(manager);
    const qsizetype total = fillJumpedHistory(manager);

    const auto expectWhole = [&](bool ascending) {
        expectInPlace(jumpedThrough(PromptHistoryRows(storage, QStringLiteral("creationTime"), ascending)),
                      storage.getAllPrompts(QStringLiteral("creationTime"), ascending));
    };

    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "oldest first" : "newest first");
        expectWhole(ascending);
    }

    test::RawSqlite other(path);
    ASSERT_TRUE(other.execute(QStringLiteral("BEGIN EXCLUSIVE"))) << other.lastError().toStdString();
    const QList<PromptData> before = storage.getAllPrompts(QStringLiteral("creationTime"), false);
    storage.deletePrompt(before[7 * PromptHistoryRows::kPageRows + 3]);
    PromptHistoryManager(storage, manager).savePrompt(QStringLiteral("saved while held"));
    ASSERT_EQ(manager.pendingWrites(), 2);
    const QList<PromptData> kept = storage.getAllPrompts(QStringLiteral("creationTime"), false);
    ASSERT_EQ(kept.size(), total);
    ASSERT_EQ(kept.first().promptText, QStringLiteral("saved while held"));
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "oldest first, writes kept" : "newest first, writes kept");
        expectWhole(ascending);
    }
    ASSERT_TRUE(other.execute(QStringLiteral("COMMIT")));
}

// The edges walked for on a worker read every page jumped to in its place, and a delete moves
// them: wherever the deleted entry stood (near the top, on an edge, on the last page), the rows
// less it keep their edges, and every page jumped to after it is still the one in its place.
TEST(PromptHistoryRows, EdgesWalkedAsideAndMovedByEachDeleteReadEveryJumpedPageInPlace)
{
    const QString sort = QStringLiteral("creationTime");
    const qsizetype edge = 5 * PromptHistoryRows::kPageRows - 1;
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "oldest first" : "newest first");
        test::TempDir dir;
        LocalStorageManager manager(DatabaseConfiguration::make(dir.path(QStringLiteral("history.db"))));
        LocalStorageFactory storage(manager);
        const qsizetype total = fillJumpedHistory(manager);
        PromptHistoryRows rows(storage, sort, ascending);
        rows.findEdgesAside();
        ASSERT_TRUE(test::runUntil([&] { return rows.keepsEdges(); })) << "the edges did not come back from the worker";
        ASSERT_NO_FATAL_FAILURE(expectInPlace(jumpedThrough(rows), storage.getAllPrompts(sort, ascending)));
        // An edge's own entry, the one that took its place, then rows before and after the edges.
        for (const qsizetype row : {edge, edge, qsizetype(3), total / 2, total - 9}) {
            SCOPED_TRACE("row " + std::to_string(row) + " deleted");
            const std::optional<PromptData> gone = rows.at(row);
            ASSERT_TRUE(gone && storage.deletePrompt(*gone));
            rows = rows.withoutRow(row);
            EXPECT_TRUE(rows.keepsEdges()) << "the delete lost the edges";
            ASSERT_NO_FATAL_FAILURE(expectInPlace(jumpedThrough(rows), storage.getAllPrompts(sort, ascending)));
        }
    }
}

} // namespace
} // namespace ornivel
