#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "platform/kit/views/Label.h"

using namespace ornivel;
using namespace ornivel::test;

// "Nothing found" is an answer to a search: a tab just opened has asked nothing yet.
TEST_F(WebSourceTest, TheNothingFoundLabelWaitsForASearchThatFoundNothing)
{
    const std::pair<UserInterfaceStyle, const char*> looks[] = {{UserInterfaceStyle::Light, "light"},
                                                                {UserInterfaceStyle::Dark, "dark"}};
    struct Tab {
        const char* name;
        std::function<std::pair<std::shared_ptr<WebSourceViewController>, WebSourceViewModel*>()> make;
    };
    const Tab tabs[] = {
        {"art", [this] { auto s = std::make_shared<DevianArtViewController>(devianArtModel());
                         return std::pair<std::shared_ptr<WebSourceViewController>, WebSourceViewModel*>(s, &s->viewModel()); }},
        {"stock", [this] { auto s = std::make_shared<UnsplashViewController>(unsplashModel());
                           return std::pair<std::shared_ptr<WebSourceViewController>, WebSourceViewModel*>(s, &s->viewModel()); }},
        {"web", [this] { auto s = std::make_shared<GoogleViewController>(googleModel());
                         return std::pair<std::shared_ptr<WebSourceViewController>, WebSourceViewModel*>(s, &s->viewModel()); }},
    };
    for (const auto& [style, look] : looks) {
        scope.window().setOverrideUserInterfaceStyle(style);
        for (const Tab& tab : tabs) {
            auto [made, model] = tab.make();
            auto screen = show(made);
            // Before the first delayed reload, and after it.
            EXPECT_FALSE(screen->emptyLabel()->isVisible()) << tab.name << " " << look;
            settle(*model);
            EXPECT_FALSE(screen->emptyLabel()->isVisible()) << tab.name << " " << look;
            EXPECT_FALSE(model->hasSearched()) << tab.name;
            screenshot(QStringLiteral("web-source-%1-opened-%2").arg(tab.name, look));

            submit(*screen, "nothing");
            settle(*model);
            EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0) << tab.name;
            EXPECT_TRUE(screen->emptyLabel()->isVisible()) << tab.name << " " << look;
        }
    }
}
