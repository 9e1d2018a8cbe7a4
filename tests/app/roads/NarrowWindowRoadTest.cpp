// The top screens and a result in the smallest window the app allows: no page needs more width than the window
// has (strips of cards may scroll sideways), and the home's bar keeps every icon whole.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/GenerateButtonView.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class NarrowWindowRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        window().resize(window().minimumSize());
        settle();
    }

    void settle()
    {
        runFor(0.5);
    }

    // The buttons and labels on show that reach past the window's left or right edge, leaving out
    // those in strips of cards, which scroll sideways by design.
    QStringList sticksOut()
    {
        QStringList out;
        const int width = window().width();
        auto check = [&](QWidget* w) {
            if (!w->isVisible()) return;
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                if (qobject_cast<CollectionView*>(p)) return;
            const QRect at(w->mapTo(&window(), QPoint(0, 0)), w->size());
            if (at.left() < 0 || at.right() >= width)
                out << QStringLiteral("%1 %2 [%3..%4]").arg(w->metaObject()->className(), w->objectName()).arg(at.left()).arg(at.right());
        };
        for (Button* b : window().findChildren<Button*>()) check(b);
        for (Label* l : window().findChildren<Label*>()) check(l);
        return out;
    }
};

} // namespace

TEST_F(NarrowWindowRoad, TheHomeFitsTheWindowAndItsBarKeepsEveryIconWhole)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    screenshot("narrow_home");

    auto* page = home->view()->findChild<QScrollArea*>(QStringLiteral("mainScrollView"));
    ASSERT_TRUE(page);
    EXPECT_LE(page->widget()->width(), page->viewport()->width()) << "the page is wider than the window";
    EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(sticksOut().isEmpty()) << sticksOut().join(", ").toStdString();

    QWidget* bar = home->view()->findChild<QWidget*>(QStringLiteral("navigationBarView"));
    ASSERT_TRUE(bar);
    auto* heading = bar->findChild<Label*>(QStringLiteral("headingLabel"));
    ASSERT_TRUE(heading);
    const QRect headingAt(heading->mapTo(bar, QPoint(0, 0)), heading->size());
    const QStringList icons{"sideMenuButton", "tutorialInfoButton", "discordButton", "instagramButton"};
    for (const QString& name : icons) {
        auto* icon = bar->findChild<Button*>(name);
        ASSERT_TRUE(icon && icon->isVisible()) << name.toStdString();
        const QRect at(icon->mapTo(bar, QPoint(0, 0)), icon->size());
        EXPECT_TRUE(bar->rect().contains(at)) << name.toStdString() << " is cut by the bar";
        EXPECT_FALSE(at.intersects(headingAt)) << name.toStdString() << " lies under the heading";
    }
    // The heading gives way instead, and still begins with the app's name.
    EXPECT_FALSE(heading->visibleText().isEmpty());
    EXPECT_TRUE(heading->text().startsWith(heading->visibleText().chopped(1)) || heading->visibleText() == heading->text());
}

// As the window narrows, the prompt box's chips show their titles whole or their icons alone, never
// a letter and a "…"; folded, each keeps its title as its name and tip, and widening brings it back.
TEST_F(NarrowWindowRoad, ThePromptBoxChipsShowTheirTitlesWholeOrTheirIconsAlone)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    PromptCustomTextView* prompt = home->ttiSingleViewController()->promptView();
    ASSERT_TRUE(prompt);
    const QList<std::pair<Button*, QString>> chips{{prompt->randomBtn(), QStringLiteral("Random")},
                                                  {prompt->generatePromptBtn(), QStringLiteral("From photo")}};
    bool sawFolded = false;
    for (int width : {480, 400, 360, 330, 300, 270, window().minimumWidth(), 420}) {
        window().resize(width, window().height());
        settle();
        const bool folded = chips.front().first->title().isEmpty();
        sawFolded |= folded;
        for (const auto& [chip, title] : chips) {
            const std::string at = title.toStdString() + " at " + std::to_string(width);
            ASSERT_TRUE(chip && chip->isVisible()) << at;
            EXPECT_EQ(chip->title().isEmpty(), folded) << at << ": the chips fold together";
            if (folded) {
                EXPECT_EQ(chip->accessibleName().toStdString(), title.toStdString()) << at;
                EXPECT_EQ(chip->effectiveToolTip().toStdString(), title.toStdString()) << at;
                EXPECT_EQ(chip->sizeHint().width(), chip->width()) << at << ": an icon alone is not stretched";
            } else {
                EXPECT_EQ(chip->visibleTitle().toStdString(), title.toStdString()) << at;
            }
        }
        if (width == 480 || width == 420) EXPECT_FALSE(folded) << "a wide window shows the titles at " << width;
    }
    EXPECT_TRUE(sawFolded) << "the smallest window has no room for both titles";
}

// A display without a window manager (or a manager that leaves the size hints aside) can give
// the window less room than its minimum, as a display scaled twice does with 400 x 600 pixels:
// the window takes its minimum back, so the home is never laid out wider than what shows.
TEST_F(NarrowWindowRoad, AWindowGivenLessThanItsMinimumTakesItBackAndTheHomeFits)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    ASSERT_TRUE(window().windowHandle());
    window().windowHandle()->resize(window().minimumWidth() - 40, window().minimumHeight() - 20);
    settle();
    EXPECT_EQ(window().size(), window().minimumSize());
    EXPECT_EQ(window().windowHandle()->size(), window().minimumSize()) << "what shows is what is laid out";
    auto* page = home->view()->findChild<QScrollArea*>(QStringLiteral("mainScrollView"));
    ASSERT_TRUE(page);
    EXPECT_LE(page->widget()->width(), page->viewport()->width()) << "the page is wider than the window";
    EXPECT_TRUE(sticksOut().isEmpty()) << sticksOut().join(", ").toStdString();
    screenshot("narrow_home_below_minimum");
}

TEST_F(NarrowWindowRoad, TheToolsTabAndTheSideMenuFitTheWindow)
{
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("sideMenuButton"))) << KitDriver::failureReason().toStdString();
    settle();
    screenshot("narrow_side_menu");
    EXPECT_TRUE(sticksOut().isEmpty()) << "side menu: " << sticksOut().join(", ").toStdString();
    KitDriver::pressKey(&window(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<TextToImageBaseViewController*>(topMost()) != nullptr; })) << screens().toStdString();

    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("tabBarItem1"))) << KitDriver::failureReason().toStdString();
    auto* tools = waitForScreen<ToolsViewController>();
    ASSERT_TRUE(tools) << screens().toStdString();
    settle();
    screenshot("narrow_tools");
    EXPECT_TRUE(sticksOut().isEmpty()) << "tools: " << sticksOut().join(", ").toStdString();
}

TEST_F(NarrowWindowRoad, TheResultFitsTheWindow)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    TTISingleViewController* input = home->ttiSingleViewController();
    ASSERT_TRUE(input);
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("a lighthouse in a winter storm")))
        << KitDriver::failureReason().toStdString();
    // In the smallest window the button lies below the fold.
    if (auto* page = home->view()->findChild<QScrollArea*>(QStringLiteral("mainScrollView")))
        page->ensureWidgetVisible(input->generateButtonView());
    settle();
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<TTIResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result; }))
        << screens().toStdString();
    settle();
    screenshot("narrow_tti_result");

    auto* page = result->view()->findChild<QScrollArea*>(QStringLiteral("contentView"));
    ASSERT_TRUE(page);
    EXPECT_LE(page->widget()->width(), page->viewport()->width()) << "the page is wider than the window";
    EXPECT_TRUE(sticksOut().isEmpty()) << "result: " << sticksOut().join(", ").toStdString();
    // Both actions stay on show and can be reached, however narrow.
    for (const char* name : {"generateMoreButton", "variateBtn"}) {
        auto* button = result->view()->findChild<Button*>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->isVisible() && button->width() > 0) << name;
    }
    page->ensureWidgetVisible(result->view()->findChild<QWidget*>(QStringLiteral("actionBar")));
    settle();
    screenshot("narrow_tti_result_actions");
}
