// Alt+Left goes back from a screen whose focused control scrolls (a list, a scroll view): the
// scrolling takes the plain arrows, the window keeps Alt+Left.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A pushed screen with a list and a scroll view; the test gives one of them the focus.
class ListScreen : public ViewController {
public:
    CollectionView* list = nullptr;
    ScrollView* scroll = nullptr;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        auto* column = new QVBoxLayout(root);
        list = new CollectionView(std::make_unique<FlowLayout>(), root);
        list->setFocusPolicy(Qt::StrongFocus);
        column->addWidget(list);
        scroll = new ScrollView(root);
        scroll->setFocusPolicy(Qt::StrongFocus);
        auto* content = new QWidget;
        content->setMinimumHeight(2000);
        scroll->setContentView(content);
        column->addWidget(scroll);
        setView(root);
    }
};

} // namespace

TEST(BackKeyOverScrollArea, AltLeftGoesBackWhileAListOrAScrollViewHasTheFocus)
{
    for (int which = 0; which < 2; ++which) {
        KitScope scope;
        auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
        auto screen = std::make_shared<ListScreen>();
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        QWidget* focused = which == 0 ? static_cast<QWidget*>(screen->list) : screen->scroll;
        focused->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(focused->hasFocus());
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Left, Qt::AltModifier));
        EXPECT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; })) << (which == 0 ? "list" : "scroll view");
    }
}
