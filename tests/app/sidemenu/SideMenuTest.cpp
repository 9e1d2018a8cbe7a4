// The slide-in container: geometry, the timed opening and closing, taps, swipes and mirroring.
#include "app/sidemenu/SideMenu.h"
#include "app/sidemenu/SideMenuLayout.h"
#include "tests/app/sidemenu/ShellTestScope.h"
#include "tests/support/KitDriver.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A screen with one button, to show where taps land.
class ContentController : public ViewController {
public:
    int taps = 0;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        auto* button = new Button(QStringLiteral("Row"), root);
        button->setObjectName(QStringLiteral("contentButton"));
        connect(button, &Button::clicked, root, [this] { ++taps; });
        auto* column = new QVBoxLayout(root);
        column->addWidget(button);
        // The stretch pushes the button to the top and leaves the lower panel empty, which gives
        // the tests a spot inside the panel that hits no control.
        column->addStretch();
        setView(root);
    }
};

class HomeController : public ViewController {
protected:
    void loadView() override
    {
        auto* root = new LayerView;
        root->layer().setBackgroundColor(QColor(Qt::white));
        setView(root);
    }
};

struct Fixture {
    // Direction and insets go to the window before anything is shown, because the side the menu
    // comes from and its first layout depend on them. The menu is presented at once, so each test
    // starts at time zero of the opening.
    explicit Fixture(bool animations = true, Qt::LayoutDirection direction = Qt::LeftToRight) : shell(animations)
    {
        shell.window().setLayoutDirection(direction);
        shell.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        shell.kit.show(home);
        home->present(menu, false);
    }

    bool isPresented() const { return !shell.window().presentedViewControllers().isEmpty(); }
    QRect panel() const { return menu->contentControllerView()->geometry(); }

    ShellTestScope shell;
    std::shared_ptr<HomeController> home = std::make_shared<HomeController>();
    std::shared_ptr<ContentController> content = std::make_shared<ContentController>();
    // Members are built in the order they are declared, so content has to stand above menu, which
    // takes it in its constructor.
    std::shared_ptr<SideMenu> menu = std::make_shared<SideMenu>(content);
};

} // namespace

// The panel is 82 % of the width: 390 * 0.82 = 319.8, so 320. Right to left it starts at 390 - 320
// = 70, and a translation of 390 moves it to 460. The content frame is relative to the panel, so
// no translation shows in it; its height is 844 - 47 - 34 = 763. In landscape the left inset of 44
// narrows the content to 276 only when the panel lies on the left; on the right it does not touch
// that edge and keeps all 320.
TEST(SideMenuLayout, PanelHangsFromTheLeadingEdgeAndKeepsItsContentInTheSafeArea)
{
    const QSize phone(390, 844);
    const QMargins notch(0, 47, 0, 34);
    const QMargins landscape(44, 0, 0, 21);
    struct Case {
        Qt::LayoutDirection direction;
        double translation;
        QMargins safeArea;
        QRect panel;
        QRect content;
    } cases[] = {
        {Qt::LeftToRight, 0, notch, QRect(0, 0, 320, 844), QRect(0, 47, 320, 763)},
        {Qt::LeftToRight, -390, notch, QRect(-390, 0, 320, 844), QRect(0, 47, 320, 763)},
        {Qt::RightToLeft, 0, notch, QRect(70, 0, 320, 844), QRect(0, 47, 320, 763)},
        {Qt::RightToLeft, 390, notch, QRect(460, 0, 320, 844), QRect(0, 47, 320, 763)},
        {Qt::LeftToRight, 0, landscape, QRect(0, 0, 320, 844), QRect(44, 0, 276, 823)},
        {Qt::RightToLeft, 0, landscape, QRect(70, 0, 320, 844), QRect(0, 0, 320, 823)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SideMenuLayout::panelFrame(phone, c.translation, c.direction), c.panel) << c.direction << " " << c.translation;
        EXPECT_EQ(SideMenuLayout::contentFrame(phone, c.safeArea, c.direction), c.content) << c.direction;
    }
    // The panel is moved by the whole window width, not by its own 320, and the sign follows the
    // leading side.
    EXPECT_EQ(SideMenuLayout::offScreenTranslation(390, Qt::LeftToRight), -390);
    EXPECT_EQ(SideMenuLayout::offScreenTranslation(390, Qt::RightToLeft), 390);
    EXPECT_EQ(SideMenuLayout::offScreenTranslation(0, Qt::LeftToRight), 0) << "no key window: shown in place";
}

TEST(SideMenu, SlidesInOverFourTenthsWhileTheDimFadesInOverTwoTenths)
{
    Fixture f;
    EXPECT_EQ(f.menu->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
    EXPECT_EQ(f.menu->panelTranslation(), -390) << "starts one window width outside the leading edge";
    EXPECT_EQ(f.menu->dimAlpha(), 0);

    // The dim is halfway through its 0.2 s here. The wide bounds allow for any reasonable easing
    // and still rule out a jump to either end.
    f.shell.kit.advance(0.1);
    EXPECT_GT(f.menu->dimAlpha(), 0.2);
    EXPECT_LT(f.menu->dimAlpha(), 0.8);
    EXPECT_LT(f.menu->panelTranslation(), -300) << "the slide eases in";
    f.shell.kit.advance(0.1);
    EXPECT_DOUBLE_EQ(f.menu->dimAlpha(), 1);
    EXPECT_LT(f.menu->panelTranslation(), -100);
    f.shell.kit.advance(0.15);
    EXPECT_LT(f.menu->panelTranslation(), 0) << "still moving at 0.35 s";
    // The steps add up to 0.1 + 0.1 + 0.15 + 0.05 = 0.4 s. The extra microsecond carries the clock
    // past the end even if the sum of these fractions falls a little short.
    f.shell.kit.advance(0.05 + 1e-6);
    EXPECT_EQ(f.menu->panelTranslation(), 0);

    EXPECT_EQ(f.panel(), QRect(0, 0, 320, 844)) << "82 % of the width, the whole height";
    const QRect inside = f.menu->safeAreaContentContainerView()->geometry();
    EXPECT_EQ(inside, QRect(0, 47, 320, 763));
    EXPECT_EQ(f.content->view()->geometry(), QRect(QPoint(0, 0), inside.size())) << "content fills the safe area";
    EXPECT_EQ(f.content->parentViewController(), f.menu.get());

    // The uncovered 18 % shows the screen beneath through black at 40 %.
    const QImage shot = KitDriver::screenshot(&f.shell.window());
    // The position is scaled by the picture's width because a screenshot may have more pixels than
    // the window has points. Point 370 lies to the right of the panel's edge at 320, and white
    // under black at 40 % gives 255 * 0.6 = 153.
    const QColor dimmed = shot.pixelColor(shot.width() * 370 / 390, shot.height() / 2);
    EXPECT_NEAR(dimmed.red(), 153, 3);
    EXPECT_NEAR(dimmed.blue(), 153, 3);
}

TEST(SideMenu, TapOnTheDimClosesInTwoStepsWhileTapsOnThePanelReachTheContent)
{
    Fixture f;
    f.shell.kit.advance(0.5);

    ASSERT_TRUE(KitDriver::tap(f.menu->view(), QStringLiteral("contentButton")));
    EXPECT_EQ(f.content->taps, 1);
    ASSERT_TRUE(KitDriver::tapAt(&f.shell.window(), QPointF(160, 600))) << "an empty spot of the panel";
    f.shell.kit.advance(1.0);
    EXPECT_TRUE(f.isPresented()) << "taps inside the panel do not close it";

    // The panel ends at 320, so both taps land on the dim. The clock does not move between them,
    // and the times checked below hold only if the second neither restarts the closing nor starts
    // another.
    ASSERT_TRUE(KitDriver::tapAt(&f.shell.window(), QPointF(370, 400)));
    ASSERT_TRUE(KitDriver::tapAt(&f.shell.window(), QPointF(370, 420))) << "a second tap while closing changes nothing";
    f.shell.kit.advance(0.05);
    EXPECT_GT(f.menu->dimAlpha(), 0);
    EXPECT_LT(f.menu->dimAlpha(), 1);
    f.shell.kit.advance(0.05 + 1e-6);
    EXPECT_EQ(f.menu->dimAlpha(), 0);
    EXPECT_EQ(f.menu->panelTranslation(), 0) << "the panel waits for the dim";
    // The panel's 0.2 s begin when the dim has ended, so this is halfway through its way out, and
    // the menu must still be presented.
    f.shell.kit.advance(0.1);
    EXPECT_LT(f.menu->panelTranslation(), 0);
    EXPECT_TRUE(f.isPresented());
    f.shell.kit.advance(0.1 + 1e-6);
    EXPECT_EQ(f.menu->panelTranslation(), -390);
    EXPECT_FALSE(f.isPresented()) << "dismissed once the panel is out";
}

TEST(SideMenu, SwipeTowardsTheLeadingEdgeClosesAndMirrorsForRightToLeft)
{
    struct Case {
        Qt::LayoutDirection direction;
        QRect openPanel;
        // The start and end of the closing swipe; the test also drags them in reverse to try the
        // wrong direction. The right-to-left points are the mirrored ones: 390 - 250 = 140 and 390
        // - 60 = 330. The 5 points of vertical drift must not spoil the swipe.
        QPointF closingFrom, closingTo;
    } cases[] = {
        {Qt::LeftToRight, QRect(0, 0, 320, 844), QPointF(250, 500), QPointF(60, 505)},
        {Qt::RightToLeft, QRect(70, 0, 320, 844), QPointF(140, 500), QPointF(330, 505)},
    };
    for (const Case& c : cases) {
        Fixture f(true, c.direction);
        EXPECT_EQ(f.menu->panelTranslation(), c.direction == Qt::RightToLeft ? 390 : -390) << "comes from the leading side";
        f.shell.kit.advance(0.5);
        EXPECT_EQ(f.panel(), c.openPanel);

        // The other way leaves it open.
        ASSERT_TRUE(KitDriver::drag(&f.shell.window(), c.closingTo, c.closingFrom, 8, &f.shell.kit.clock(), 0.2));
        f.shell.kit.advance(1.0);
        EXPECT_TRUE(f.isPresented()) << c.direction;

        ASSERT_TRUE(KitDriver::drag(&f.shell.window(), c.closingFrom, c.closingTo, 8, &f.shell.kit.clock(), 0.2));
        // Closing takes 0.3 s in all, so this leaves a small margin after the finger is lifted.
        f.shell.kit.advance(0.35);
        EXPECT_FALSE(f.isPresented()) << c.direction;
    }
}

// With animations off the whole closing happens inside close(), so the clock is never moved. The
// flag starts as true, and a completion that is never run, or run before the dismissal, fails the
// check.
TEST(SideMenu, CloseRunsItsCompletionAfterTheDismissal)
{
    Fixture f(false);
    EXPECT_EQ(f.menu->panelTranslation(), 0) << "without animations it is in place at once";
    EXPECT_EQ(f.menu->dimAlpha(), 1);
    bool presentedAtCompletion = true;
    f.menu->close([&] { presentedAtCompletion = f.isPresented(); });
    EXPECT_FALSE(presentedAtCompletion);
    EXPECT_FALSE(f.isPresented());
}
