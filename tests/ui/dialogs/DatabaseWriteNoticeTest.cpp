// A change the database refuses is said on the screen that made it.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/PendingWrites.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/views/Label.h"
#include "tests/support/KitScope.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/DatabaseWriteNotice.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

TEST(DatabaseWriteNotice, ARefusedChangeShowsAMessageBarOnTheTopScreen)
{
    KitScope scope;
    TempDir dir;
    const ObjectStoreConfiguration previous = ObjectStoreConfiguration::defaultConfiguration();
    DatabaseConfiguration::install(dir.path(QStringLiteral("Documents/default.db")));
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    DatabaseWriteNotice::install();

    const auto barsShown = [&] {
        int shown = 0;
        for (const Label* label : screen->view()->findChildren<Label*>())
            if (label->text() == DatabaseWriteNotice::text()) ++shown;
        return shown;
    };
    LocalStorageFactory& storage = LocalStorageFactory::shared();
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(storage.saveNegativePrompt(NegativePromptData{id, QDateTime::currentDateTimeUtc(), {}, QStringLiteral("blurry")}));
    EXPECT_EQ(barsShown(), 0);
    // Another text under the same id: the database refuses the second entry.
    EXPECT_FALSE(storage.saveNegativePrompt(NegativePromptData{id, QDateTime::currentDateTimeUtc(), {}, QStringLiteral("grainy")}));
    EXPECT_EQ(barsShown(), 1);
    EXPECT_EQ(storage.getNegativePrompts(QStringLiteral("blurry")).size(), 1) << "what was stored stays";

    PendingWrites::setRefusalHandler({});
    ObjectStoreConfiguration::setDefaultConfiguration(previous);
}
