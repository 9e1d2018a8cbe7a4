// Where the keys go when what a control opened closes, whichever way the control was pressed, and
// where they go when a screen comes.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/platform/kit/KeyControls.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

using namespace ornivel;
using namespace ornivel::test;

namespace {

enum class Press { ReturnKey, AccessiblePress };
// A sheet, a pushed screen, or a sheet opened once a picture has come, its screen disabled meanwhile
// (the keys leave a disabled control for the window).
enum class Opens { Sheet, PushedScreen, SheetAfterAWait };

struct OpenerCase {
    Press press;
    Opens opens;
};

void PrintTo(const OpenerCase& c, std::ostream* out)
{
    *out << (c.press == Press::ReturnKey ? "Return" : "a screen reader's Press") << " opening "
         << (c.opens == Opens::Sheet ? "a sheet" : c.opens == Opens::PushedScreen ? "a pushed screen" : "a sheet after a wait");
}

class OpenerAfterEscape : public ::testing::TestWithParam<OpenerCase> {};

} // namespace

// The keys rest on another control when the opener is pressed: what it opened gives them back to
// the opener when Escape closes it, never to where they rested before the press.
TEST_P(OpenerAfterEscape, TheKeysGoBackToThePressedControl)
{
    KitScope scope(true);
    auto root = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(root);
    scope.show(nav);
    Window& window = scope.window();
    scope.activate();
    placeButton(root->view(), "resting", {20, 100, 100, 44});
    Button* opener = placeButton(root->view(), "opener", {20, 200, 100, 44});
    auto opened = std::make_shared<ViewController>();
    placeButton(opened->view(), "inside", {20, 100, 100, 44});
    QObject::connect(opener, &Button::clicked, root.get(), [&] {
        opened->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        switch (GetParam().opens) {
        case Opens::Sheet:
            root->present(opened, true);
            break;
        case Opens::PushedScreen:
            nav->pushViewController(opened, true);
            break;
        case Opens::SheetAfterAWait:
            root->view()->setEnabled(false);
            MainQueue::asyncAfter(0.5, root.get(), [&] {
                root->view()->setEnabled(true);
                root->present(opened, true);
            });
            break;
        }
    });
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedName(), "resting");

    if (GetParam().press == Press::ReturnKey) {
        ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
        ASSERT_EQ(focusedName(), "opener");
        ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Return));
    } else {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(opener);
        ASSERT_TRUE(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    ASSERT_TRUE(scope.settle([&] { return focusedName() == "inside"; })) << focusedName().toStdString();
    ASSERT_TRUE(scope.settle([&] { return !window.presentationStack().isTransitioning() && !nav->isTransitioning(); }));
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Escape));
    ASSERT_TRUE(scope.settle([&] { return nav->topViewController() == root.get() && !root->presentedViewController(); }));
    scope.pass(0.5);
    EXPECT_EQ(focusedName(), "opener");
}

INSTANTIATE_TEST_SUITE_P(Paths, OpenerAfterEscape,
                         ::testing::Values(OpenerCase{Press::ReturnKey, Opens::Sheet}, OpenerCase{Press::ReturnKey, Opens::PushedScreen},
                                           OpenerCase{Press::ReturnKey, Opens::SheetAfterAWait}, OpenerCase{Press::AccessiblePress, Opens::Sheet},
                                           OpenerCase{Press::AccessiblePress, Opens::PushedScreen},
                                           OpenerCase{Press::AccessiblePress, Opens::SheetAfterAWait}),
                         [](const auto& info) {
                             return std::string(info.param.press == Press::ReturnKey ? "Return" : "Press") +
                                    (info.param.opens == Opens::Sheet          ? "Sheet"
                                     : info.param.opens == Opens::PushedScreen ? "Pushed"
                                                                               : "SheetAfterAWait");
                         });

// A screen that comes gives the keys to its first control of content: its bar's items above it
// (a Close, a Back) are never first, unless the screen has nothing else.
TEST(FirstControl, IsOneOfContentNeverTheBarsItem)
{
    KitScope scope;
    auto home = std::make_shared<ViewController>();
    scope.show(home);
    Window& window = scope.window();
    scope.activate();
    Button* open = placeButton(home->view(), "open", {20, 200, 100, 44});
    auto root = std::make_shared<ViewController>();
    auto* close = new Button(QStringLiteral("close"));
    close->setObjectName(QStringLiteral("close"));
    root->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(close));
    placeButton(root->view(), "content", {20, 100, 100, 44});
    auto nav = std::make_shared<NavigationController>(root);
    nav->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    QObject::connect(open, &Button::clicked, home.get(), [&] { home->present(nav, false); });
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedName(), "open");
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Return));
    ASSERT_TRUE(scope.settle([&] { return home->presentedViewController() == nav.get() && focusedName() == "content"; }))
        << focusedName().toStdString();
    ASSERT_TRUE(close->isVisible());
    EXPECT_EQ(KeyboardFocus::firstControl(window.keyboardScope())->objectName(), "content");

    // A screen pushed with nothing but its bar: Back is the one control there is.
    auto bare = std::make_shared<ViewController>();
    nav->pushViewController(bare, false);
    ASSERT_TRUE(scope.settle([&] { return nav->topViewController() == bare.get(); }));
    EXPECT_EQ(focusedName(), "backButton");
}

// An opener that went from its place while its sheet was up (an upload replaced by the picture it
// brought) gives the keys, as the sheet closes, to the control that came after where it stood.
TEST(OpenerGone, TheKeysGoToTheControlAfterWhereItStood)
{
    KitScope scope(true);
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    Window& window = scope.window();
    scope.activate();
    auto* panel = new QWidget(root->view());
    panel->setGeometry(0, 80, 390, 300);
    panel->show();
    Button* remove = placeButton(panel, "remove", {300, 10, 60, 44});
    Button* upload = placeButton(panel, "upload", {140, 120, 100, 44});
    Button* crop = placeButton(panel, "crop", {140, 240, 100, 44});
    remove->hide();
    crop->hide();
    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    placeButton(sheet->view(), "inside", {20, 100, 100, 44});
    QObject::connect(upload, &Button::clicked, root.get(), [&] { root->present(sheet, true); });
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedName(), "upload");
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Return));
    ASSERT_TRUE(scope.settle([&] { return focusedName() == "inside" && !window.presentationStack().isTransitioning(); }));
    upload->hide();
    remove->show();
    crop->show();
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Escape));
    ASSERT_TRUE(scope.settle([&] { return !root->presentedViewController(); }));
    scope.pass(0.5);
    EXPECT_EQ(focusedName(), "crop") << "not the Remove above where it stood, nor the window";
}
