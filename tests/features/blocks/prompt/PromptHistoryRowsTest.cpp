// The history's rows read a page at a time, in any order the list asks for them, against the
// whole history read at once.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredPromptData.h"
#include "features/blocks/prompt/history/PromptHistoryRows.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace ornivel {
namespace {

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

} // namespace
} // namespace ornivel
