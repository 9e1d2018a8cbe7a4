/*
 * Checks what opening the database does to its file: a first open creates it, a file of the
 * preceding schema version is upgraded, and a file that is no database is replaced. Each test
 * first prepares the file and only then builds a LocalStorageManager from the default
 * configuration, so the open meets exactly that state. Afterwards the data is used through the
 * storage classes, some of which are not handed the manager (DatabasePersistenceImp, the static
 * loadAll and replaceAll) and must still reach the same file.
 */
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredFavouriteModel.h"
#include "data/storage/StoredFavouriteStyle.h"
#include "data/storage/StoredNegativePromptData.h"
#include "data/storage/StoredPromptData.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"
#include "tests/data/storage/StorageFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ornivel {
namespace {

// Keeps the class name and the order of the remaining properties, so the result still describes
// the same table, only with fewer columns. A dropped name the schema does not have is ignored.
ObjectSchema without(const ObjectSchema& schema, const QStringList& dropped)
{
    QList<PropertySchema> kept;
    for (const PropertySchema& p : schema.properties()) {
        if (!dropped.contains(p.name)) kept.append(p);
    }
    return ObjectSchema(schema.className(), kept);
}

class DatabaseConfigurationTest : public test::StorageFixture {
protected:
    // An empty result stands for a file that cannot be opened as well as for one without content.
    QByteArray fileBytes() const
    {
        QFile file(databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DatabaseConfigurationTest, TheFirstOpenCreatesTheFileWithVersion11AndNineEmptyClasses)
{
    // The expected path is spelled out by hand, so that a changed location, which would leave data
    // already stored behind, shows up here.
    EXPECT_EQ(DatabaseConfiguration::make().filePath,
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Documents/default.db"));

    LocalStorageManager manager(ObjectStoreConfiguration::defaultConfiguration());
    ASSERT_NE(manager.database(), nullptr);
    ASSERT_TRUE(QFileInfo(databasePath()).isFile());

    test::RawSqlite raw(databasePath());
    EXPECT_EQ(raw.integer(QStringLiteral("PRAGMA user_version")), 11);
    const QStringList classes{"StoredFavouriteModel", "StoredFavouriteStyle", "StoredInspiration", "StoredNegativePromptData",
                              "StoredPromptData", "StoredSampleAssets", "StoredStyle", "StoredTextualOnboarding", "StoredWhatsNewFeature"};
    // Comparing the whole list also catches a table too many, which looking up each name would
    // miss. The names above must stay in alphabetical order to match the ORDER BY.
    EXPECT_EQ(raw.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")), classes);
    for (const QString& table : classes)
        EXPECT_EQ(raw.integer(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0) << table.toStdString();
}

TEST_F(DatabaseConfigurationTest, AFileOfVersion10OpensWithEveryStoredRowKept)
{
    // The earlier release: no sample-asset cache yet, and fewer favourite-model properties.
    ObjectStoreConfiguration old = DatabaseConfiguration::make(databasePath());
    old.schemaVersion = 10;
    // With the class taken out of the configuration the old file gets no such table, so the
    // upgrade has to create it.
    old.classes.removeIf([](const ObjectSchema& s) { return s.className() == QLatin1String("StoredSampleAssets"); });
    const ObjectSchema oldFavouriteModel = without(StoredFavouriteModel::schema(), {"loadingTimer", "variateEnabled"});
    for (ObjectSchema& s : old.classes) {
        if (s.className() == oldFavouriteModel.className()) s = oldFavouriteModel;
    }

    const PromptData prompt{QUuid::createUuid(), tick(), QStringLiteral("a red fox"), QStringLiteral("blurry")};
    const NegativePromptData negative{QUuid::createUuid(), tick(), {"a", "b"}, QStringLiteral("ugly")};
    Model model;
    model.id = 3;
    model.name = QStringLiteral("Realistic");
    Style style;
    style.id = 9;
    style.style_name = QStringLiteral("Ink");
    {
        // The inner block closes the old store before the manager opens the same file, so the
        // upgrade does not compete with a connection that is still open.
        Result<ObjectStore> store = ObjectStore::open(old);
        ASSERT_TRUE(store.isSuccess()) << store.error().message.toStdString();
        ASSERT_TRUE(store.value().write([&](WriteTransaction& tx) {
            tx.add(StoredPromptData(prompt));
            tx.add(StoredNegativePromptData(negative));
            // The reduced schema is passed explicitly because this table lacks loadingTimer and
            // variateEnabled, which the current StoredFavouriteModel::schema() lists. The other
            // records still match their tables and need no such help.
            tx.add(oldFavouriteModel, StoredFavouriteModel(model, QStringLiteral("remix")).toRow());
            tx.add(StoredFavouriteStyle(style, QStringLiteral("textToImage")));
        }).isSuccess());
    }

    LocalStorageManager manager(ObjectStoreConfiguration::defaultConfiguration());
    LocalStorageFactory factory(manager);
    EXPECT_EQ(factory.getAllPrompts(QStringLiteral("creationTime"), false), QList<PromptData>{prompt});
    EXPECT_EQ(factory.getAllNegativePrompts(QStringLiteral("creationTime"), false), QList<NegativePromptData>{negative});
    DatabasePersistenceImp favourites;
    const QList<Model> models = favourites.getFavouriteModels(QStringLiteral("remix"));
    ASSERT_EQ(models.size(), 1);
    EXPECT_EQ(models[0].name, model.name);
    // A row from before the upgrade has no value for an added column, so it reads as absent and
    // not as 0.
    EXPECT_EQ(models[0].loadingTimer, std::nullopt);
    EXPECT_EQ(favourites.getFavouriteStyles(QStringLiteral("textToImage")).value(0).style_name, style.style_name);
    EXPECT_TRUE(StoredSampleAssets::loadAll().isEmpty());
    // The raised version must be in the file itself; left at 10, the same upgrade would be due
    // again at the next open.
    EXPECT_EQ(test::RawSqlite(databasePath()).integer(QStringLiteral("PRAGMA user_version")), 11);
}

// A damaged file is kept aside, whole, and the app goes on with a fresh database at once.
TEST_F(DatabaseConfigurationTest, ADamagedFileIsSetAsideWholeAndEveryCallWorksOnAFreshOne)
{
    // QFile creates no folders, so the database's folder has to be there before the bytes can be
    // written; mkpath also succeeds if it already exists.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(databasePath()).absolutePath()));
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An SQLite file starts with a fixed header string, which this text lacks, so it cannot be
        // opened as a database. 36 bytes repeated 300 times make 10800, enough for a copy cut
        // short to be noticed.
        file.write(QByteArray("not a database, but someone's bytes\n").repeated(300));
    }
    // Has to be read before the manager opens the database, since afterwards the path belongs to
    // the fresh file.
    const QByteArray damaged = fileBytes();

    LocalStorageManager manager(ObjectStoreConfiguration::defaultConfiguration());
    LocalStorageFactory factory(manager, [this] { return tick(); });
    PromptHistoryManager prompts(factory, manager, [this] { return tick(); });
    DatabasePersistenceImp favourites;
    Style style;
    style.id = 1;

    ASSERT_NE(manager.database(), nullptr);
    const QFileInfo file(databasePath());
    // The kept file lies beside the database, under the same name with .corrupt- and a suffix
    // added. Exactly one is expected, so later opens of the fresh database must not set anything
    // aside again.
    const QStringList aside = file.dir().entryList({file.fileName() + QStringLiteral(".corrupt-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(file.dir().filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    ASSERT_FALSE(diagnostics.isEmpty());
    EXPECT_TRUE(diagnostics.first().startsWith(QStringLiteral("From Func "))) << diagnostics.first().toStdString();
    // The message has to name the kept file, or nobody could tell from it where the old bytes
    // went.
    EXPECT_TRUE(diagnostics.first().contains(aside.first())) << diagnostics.first().toStdString();

    // One write and one read for each way into the storage: the prompt history, the favourites and
    // the catalogue copy.
    EXPECT_TRUE(prompts.savePrompt(QStringLiteral("Cat")));
    EXPECT_EQ(factory.getAllPrompts(QStringLiteral("creationTime"), false).size(), 1);
    EXPECT_TRUE(favourites.saveFavouriteStyle(style, QStringLiteral("remix")));
    EXPECT_EQ(favourites.getFavouriteStyles(QStringLiteral("remix")).size(), 1);
    EXPECT_TRUE(StoredStyle::replaceAll({style}));
    EXPECT_EQ(StoredStyle::loadAll().size(), 1);
}

} // namespace
} // namespace ornivel
