// The tools tab and the home strip with the stand-in's catalogue and pictures, light and dark: each
// drew, shows its tools and cuts no text; the pictures are kept.
#include "tests/features/roads/onboarding/tools/ToolsFixture.h"

#include "features/blocks/tools/ToolsHomeAssetView.h"
#include "platform/media/ImageLoader.h"
#include "tests/support/ScreenChecks.h"

#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class ToolsScreenshotTest : public ToolsFixture {
protected:
    // Waits for the pictures the screen asked for.
    void settle()
    {
        runUntil([] { return ImageLoader::shared().pendingCount() == 0; }, 20'000);
        QCoreApplication::processEvents();
    }
    void expectDrawnWhole(const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(ScreenChecks::drew(KitDriver::screenshot(&scope.window())));
        EXPECT_EQ(ScreenChecks::cutTexts(&scope.window()), QStringList());
    }
};

} // namespace

TEST_F(ToolsScreenshotTest, ToolsTabAndHomeStripInLightAndDark)
{
    fetch();
    scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
    showTabs();
    auto* home = qobject_cast<TextToImageBaseViewController*>(tabs->viewControllers().first().get());
    ASSERT_NE(home, nullptr);
    home->mainScrollView()->ensureWidgetVisible(home->toolsView(), 0, 40);
    settle();
    EXPECT_GT(home->toolsView()->findChildren<QWidget*>().size(), 0);
    expectDrawnWhole("home strip");
    shoot(scope, QStringLiteral("tools_home_strip"), "Ornivel");
    tabs->setSelectedIndex(1);
    QCoreApplication::processEvents();
    settle();
    expectDrawnWhole("tools tab");
    shoot(scope, QStringLiteral("tools_tab"), "Tools");
}

TEST_F(ToolsScreenshotTest, FaceSwapPlaceholderGridInLightAndDark)
{
    auto page = std::make_shared<ViewController>();
    scope.show(page);
    // As on the face-swap home: the grid is part of a page that scrolls.
    auto* scroll = new ScrollView(page->view());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 60, 16, 16);
    column->addWidget(new ToolsHomeAssetView(content));
    scroll->setContentView(content);
    auto* pin = new QVBoxLayout(page->view());
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(scroll);
    QCoreApplication::processEvents();
    expectDrawnWhole("sample grid");
    shoot(scope, QStringLiteral("tools_home_asset_grid"));
}
