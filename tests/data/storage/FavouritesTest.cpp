/*
 * Checks how favourite models and styles are saved, listed and removed, each under the feature it
 * was marked for. A test calls a use case with a record and the feature's raw value, and the call
 * travels down through the layers to a real SQLite file. The use cases share one repository, so
 * what one saves another can list or remove. To see failures handled, a raw connection puts
 * triggers into the same file that make chosen writes fail.
 */
#include "data/records/FeatureType.h"
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/GetFavouriteModelsUseCase.h"
#include "data/storage/GetFavouriteStylesUseCase.h"
#include "data/storage/LocalDataSourceImp.h"
#include "data/storage/LocalStorageRepositoryImp.h"
#include "data/storage/RemoveFavouriteModelUseCase.h"
#include "data/storage/RemoveFavouriteStyleUseCase.h"
#include "data/storage/SaveFavouriteModelUseCase.h"
#include "data/storage/SaveFavouriteStyleUseCase.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"

#include <nlohmann/json.hpp>

namespace ornivel {
namespace {

// Features are passed as raw text, so the tests take it from the enum and do not repeat the
// literal.
const QString textToImage = rawValue(FeatureType::textToImage);
const QString remix = rawValue(FeatureType::remix);

Model model(std::optional<qint64> id, const QString& name)
{
    Model m;
    m.id = id;
    // Derived from the id, so that 2 gives 200, and left absent together with it, as an absent id
    // must not be dereferenced.
    m.model_id = id ? std::optional<qint64>(*id * 100) : std::nullopt;
    m.name = name;
    m.thumb = QStringLiteral("models/%1.webp").arg(name);
    m.isHdrEnabled = true;
    // Differs from the flags around it, so that values swapped on the way through the database
    // show up in the comparison.
    m.isStepsSliderEnabled = false;
    m.variateEnabled = true;
    m.loadingTimer = 12;
    return m;
}

Style style(qint64 id, const QString& name)
{
    Style s;
    s.id = id;
    // Kept apart from the id, 7 giving 1007, so that mixing up the two columns is noticed. The
    // thumb and the negative prompt are not set, which takes the round trip through unset texts
    // too.
    s.style_id = id + 1000;
    s.style_name = name;
    s.init_prompt = QStringLiteral(", in the style of %1").arg(name);
    s.isPopular = false;
    return s;
}

// Model and Style compare by id alone; these compare every field.
template <typename Record>
QStringList fields(const QList<Record>& records)
{
    QStringList result;
    for (const Record& r : records) result.append(QString::fromStdString(r.toJson().dump()));
    return result;
}

// The pickers' way in: the six use cases over the repository, the data source and the database.
class FavouritesTest : public test::StorageFixture {
protected:
    // Members are initialised in the order of their declaration, so the repository must stay above
    // the use cases built from it.
    std::shared_ptr<LocalStorageRepositoryProtocol> repository = std::make_shared<LocalStorageRepositoryImp>(
        std::make_shared<LocalDataSourceImp>(std::make_shared<DatabasePersistenceImp>(), nullptr));
    GetFavouriteModelsUseCase getModels{repository};
    GetFavouriteStylesUseCase getStyles{repository};
    SaveFavouriteModelUseCase saveModel{repository};
    SaveFavouriteStyleUseCase saveStyle{repository};
    RemoveFavouriteModelUseCase removeModel{repository};
    RemoveFavouriteStyleUseCase removeStyle{repository};
};

TEST_F(FavouritesTest, EachFeatureListsItsOwnFavouritesInTheOrderTheyWereMarked)
{
    EXPECT_TRUE(getModels.execute({textToImage}).isEmpty());
    EXPECT_TRUE(getStyles.execute({textToImage}).isEmpty());

    const Model a = model(1, QStringLiteral("A")), b = model(2, QStringLiteral("B"));
    EXPECT_TRUE(saveModel.execute({a, textToImage}));
    EXPECT_TRUE(saveModel.execute({b, textToImage}));
    EXPECT_TRUE(saveStyle.execute({style(7, QStringLiteral("Ink")), remix}));

    EXPECT_EQ(fields(getModels.execute({textToImage})), fields(QList<Model>{a, b}));
    // The crossed reads must stay empty: the two models are stored under textToImage only and the
    // one style under remix only, so neither the feature nor the kind may be ignored.
    EXPECT_TRUE(getModels.execute({remix}).isEmpty());
    EXPECT_TRUE(getStyles.execute({textToImage}).isEmpty());
    EXPECT_EQ(fields(getStyles.execute({remix})), fields(QList<Style>{style(7, QStringLiteral("Ink"))}));
}

TEST_F(FavouritesTest, AddsDoNotLookForDuplicatesAndARemovalDeletesEveryMatch)
{
    const Style ink = style(7, QStringLiteral("Ink")), oil = style(8, QStringLiteral("Oil"));
    // Ink goes in twice, which leaves three rows under textToImage: ink, oil, ink.
    for (const Style& s : {ink, oil, ink}) ASSERT_TRUE(saveStyle.execute({s, textToImage}));
    ASSERT_TRUE(saveStyle.execute({ink, remix}));
    EXPECT_EQ(getStyles.execute({textToImage}).size(), 3);

    // One call takes both ink rows, three down to one. The ink under remix stays, because the
    // feature has to match as well.
    EXPECT_TRUE(removeStyle.execute({ink, textToImage}));
    EXPECT_EQ(fields(getStyles.execute({textToImage})), fields(QList<Style>{oil}));
    EXPECT_EQ(fields(getStyles.execute({remix})), fields(QList<Style>{ink}));

    // Removing what is not stored deletes nothing and still reports success.
    EXPECT_TRUE(removeStyle.execute({ink, textToImage}));
    EXPECT_TRUE(removeModel.execute({model(3, QStringLiteral("C")), textToImage}));
    EXPECT_EQ(getStyles.execute({textToImage}).size(), 1);
}

TEST_F(FavouritesTest, AModelWithoutAnIdIsKeptUnderMinusOne)
{
    const Model first = model(std::nullopt, QStringLiteral("first")), second = model(std::nullopt, QStringLiteral("second"));
    const Model five = model(5, QStringLiteral("five"));
    for (const Model& m : {first, five, second}) ASSERT_TRUE(saveModel.execute({m, textToImage}));

    const QList<Model> stored = getModels.execute({textToImage});
    ASSERT_EQ(stored.size(), 3);
    // An absent id does not come back as absent but as -1. Two separate rows carry it here, first
    // at position 0 and second at position 2, with five between them.
    EXPECT_EQ(stored[0].id, std::optional<qint64>(-1));
    EXPECT_EQ(stored[0].name, first.name);
    EXPECT_EQ(stored[2].id, std::optional<qint64>(-1));

    // Every model stored without an id goes with one removal.
    EXPECT_TRUE(removeModel.execute({model(std::nullopt, QStringLiteral("any")), textToImage}));
    // No model named "any" was ever saved, yet both rows are gone: the removal goes by the id,
    // absent counting as -1, and not by the name. Five, with id 5, is left.
    EXPECT_EQ(fields(getModels.execute({textToImage})), fields(QList<Model>{five}));
}

TEST_F(FavouritesTest, AFailedWriteReportsFalseAndChangesNothing)
{
    const Style ink = style(7, QStringLiteral("Ink"));
    // Ink has to be stored before the triggers exist, because a row trigger on DELETE fires only
    // when there is a matching row to delete.
    ASSERT_TRUE(saveStyle.execute({ink, textToImage}));

    test::RawSqlite raw(databasePath());
    // One trigger refuses an add, the other a removal, each on a different table, so both kinds of
    // write are seen failing while reads go on working.
    ASSERT_TRUE(raw.execute(QStringLiteral(
        "CREATE TRIGGER refuseAdd BEFORE INSERT ON StoredFavouriteModel BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
        "CREATE TRIGGER refuseRemove BEFORE DELETE ON StoredFavouriteStyle BEGIN SELECT RAISE(ABORT, 'disk is full'); END;")));

    EXPECT_FALSE(saveModel.execute({model(1, QStringLiteral("A")), textToImage}));
    EXPECT_FALSE(removeStyle.execute({ink, textToImage}));
    EXPECT_TRUE(getModels.execute({textToImage}).isEmpty());
    EXPECT_EQ(fields(getStyles.execute({textToImage})), fields(QList<Style>{ink}));
    // One diagnostic for each failed write; the reads in between must add none.
    EXPECT_EQ(diagnostics.size(), 2);
}

} // namespace
} // namespace ornivel
