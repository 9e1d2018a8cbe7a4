/*
 * Checks that storing a catalogue list (styles, sample assets or inspirations) exchanges the whole
 * stored copy and that it reads back in the order given. Each test writes through a static
 * replaceAll and reads through loadAll or the repository, so both ways of reading meet the same
 * file. Where the records hide what a column holds, a second, raw SQLite connection looks at it
 * directly. The cases also pin down how absent and oversized values change on the way, and what
 * remains when a write breaks off.
 */
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/LocalDataSourceImp.h"
#include "data/storage/LocalStorageRepositoryImp.h"
#include "data/storage/StoredInspiration.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace ornivel {
namespace {

// Style compares by id alone; this shows every field, absent ones by their missing keys.
QStringList fields(const QList<Style>& styles)
{
    QStringList result;
    for (const Style& s : styles) result.append(QString::fromStdString(s.toJson().dump()));
    return result;
}

Style style(qint64 id)
{
    Style s;
    s.id = id;
    // style(3) gets style_id 30 and isPopular false, style(2) gets 20 and true, so a mixed list
    // carries both flags and swapped columns show up in the comparison.
    s.style_id = id * 10;
    s.style_name = QStringLiteral("Style %1").arg(id);
    s.style_thumb = QStringLiteral("styles/%1.webp").arg(id);
    s.init_prompt = QStringLiteral(", painted");
    s.init_neg_prompt = QStringLiteral("photo");
    s.isPopular = id % 2 == 0;
    return s;
}

class CatalogueCacheTest : public test::StorageFixture {
protected:
    LocalStorageRepositoryImp repository{std::make_shared<LocalDataSourceImp>(std::make_shared<DatabasePersistenceImp>(), nullptr)};
};

TEST_F(CatalogueCacheTest, ReplacingLeavesExactlyTheNewListInItsOrder)
{
    // The ids are out of order on purpose: a read sorted by id would give 1, 2, 3 and fail. The
    // second, identical replace shows that rows are exchanged; appending would give six.
    const QList<Style> styles{style(3), style(1), style(2)};
    EXPECT_TRUE(StoredStyle::replaceAll(styles));
    EXPECT_TRUE(StoredStyle::replaceAll(styles));
    EXPECT_EQ(fields(repository.getStoredStyles()), fields(styles));

    const QList<SampleAsset> assets{{5, std::nullopt, std::nullopt, std::nullopt}, {6, QStringLiteral("t"), QStringLiteral("o"), QStringLiteral("v")}};
    EXPECT_TRUE(StoredSampleAssets::replaceAll(assets));
    EXPECT_TRUE(StoredSampleAssets::replaceAll(assets));
    EXPECT_EQ(repository.getStoredSampleAssets(), assets);

    // An empty list is a valid replacement and clears the styles. The assets are read again to
    // show that this leaves their rows alone.
    EXPECT_TRUE(StoredStyle::replaceAll({}));
    EXPECT_TRUE(repository.getStoredStyles().isEmpty());
    EXPECT_EQ(repository.getStoredSampleAssets(), assets);
}

TEST_F(CatalogueCacheTest, StylesReadBackWithoutAbsentNumbersOrTexts)
{
    Style bare;
    bare.id = 4;
    const std::optional<bool> popular[] = {true, false, std::nullopt};
    // The three rows share id 4, so repeated ids must be accepted, and popular[i] can be matched
    // by position only because the order is kept.
    QList<Style> written;
    for (const std::optional<bool>& p : popular) {
        Style s = bare;
        s.isPopular = p;
        written.append(s);
    }
    ASSERT_TRUE(StoredStyle::replaceAll(written));

    const QList<Style> read = StoredStyle::loadAll();
    ASSERT_EQ(read.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // An absent number comes back as 0 and an absent text as a present, empty string, while
        // isPopular keeps all three states.
        EXPECT_EQ(read[i].style_id, std::optional<qint64>(0));
        EXPECT_EQ(read[i].style_name, std::optional<QString>(QString()));
        EXPECT_EQ(read[i].style_thumb, std::optional<QString>(QString()));
        EXPECT_EQ(read[i].init_prompt, std::optional<QString>(QString()));
        EXPECT_EQ(read[i].init_neg_prompt, std::optional<QString>(QString()));
        EXPECT_EQ(read[i].isPopular, popular[i]);
    }
    // The initial prompts are stored as empty texts; the rest stays absent in the file.
    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.column(QStringLiteral("SELECT init_prompt || '|' || quote(style_id) FROM StoredStyle LIMIT 1")),
              QStringList{QStringLiteral("|NULL")});
}

TEST_F(CatalogueCacheTest, InspirationsStoreSeedsAsSignedAndReadBackWithoutAbsentValues)
{
    Inspiration bare;
    Inspiration full{11, QStringLiteral("a fox"), QStringLiteral("i/11.jpg"), 3, QStringLiteral("1:1"), 42, 7};
    Inspiration largest = full;
    largest.seed = std::numeric_limits<quint64>::max();
    ASSERT_TRUE(StoredInspiration::replaceAll({bare, full, largest}));

    test::RawSqlite raw(databasePath());
    // SQLite integers are signed 64-bit, so the seed 2^64 - 1 is stored capped at 2^63 - 1 and
    // does not wrap to -1; the absent seed becomes 0.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT seed FROM StoredInspiration")),
              (QStringList{"0", "42", QString::number(std::numeric_limits<qint64>::max())}));
    // Unlike the seed, an absent uniqueStyleID stays NULL in the file and turns into 0 only when
    // read.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT quote(uniqueStyleID) FROM StoredInspiration")), (QStringList{"NULL", "7", "7"}));

    Inspiration largestRead = full;
    largestRead.seed = quint64(std::numeric_limits<qint64>::max());
    const QList<Inspiration> expected{{0, QString(), QString(), 0, QString(), 0, 0}, full, largestRead};
    EXPECT_EQ(StoredInspiration::loadAll(), expected);

    // Writing the cache back with its own contents (what a fallback read at activation does)
    // keeps the same items in the same order.
    ASSERT_TRUE(StoredInspiration::replaceAll(StoredInspiration::loadAll()));
    EXPECT_EQ(repository.getStoredInspirations(), expected);
}

TEST_F(CatalogueCacheTest, AReplaceThatFailsMidwayKeepsThePreviousCopy)
{
    const QList<Style> previous{style(1), style(2)};
    ASSERT_TRUE(StoredStyle::replaceAll(previous));

    test::RawSqlite raw(databasePath());
    // RAISE(ABORT) undoes only the statement it stops, not the transaction around it, so
    // replaceAll itself has to roll back for styles 1 and 2 to survive a failure at the third
    // item.
    ASSERT_TRUE(raw.execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON StoredStyle WHEN NEW.id = 3 BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));

    EXPECT_FALSE(StoredStyle::replaceAll({style(4), style(5), style(3), style(6)}));
    EXPECT_EQ(fields(StoredStyle::loadAll()), fields(previous));
    ASSERT_EQ(diagnostics.size(), 1);
    EXPECT_TRUE(diagnostics[0].startsWith(QStringLiteral("From Func StoredStyle.replaceAll(with:): ")));
}

} // namespace
} // namespace ornivel
