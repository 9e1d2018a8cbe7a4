/*
 * Finds a screen's predecessor in its navigation stack, embeds child screens and adds
 * navigation-bar items. The two bar functions share one append rule and differ only in the side
 * they read and set.
 */
#include "ui/dialogs/ViewControllerEmbedding.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

ViewController* previousViewController(const ViewController& self)
{
    NavigationController* navigation = self.navigationController();
    if (!navigation) return nullptr;
    const auto stack = navigation->viewControllers();
    // Starts at 1 because the first screen has nothing below it. In a stack of A, B, C, asking for
    // C matches at index 2 and returns B; asking for A falls through to null.
    for (qsizetype i = 1; i < stack.size(); ++i)
        if (stack[i].get() == &self) return stack[i - 1].get();
    return nullptr;
}

void embedChild(ViewController& self, const std::shared_ptr<ViewController>& child, QWidget* container)
{
    // Without a child or a container nothing is changed, not even the parent link.
    if (!child || !container) return;
    self.addChild(child);
    pinSubview(child->view(), container);
    child->view()->show();
    // Told last, when the child's view is already pinned and shown.
    child->didMoveToParent(&self);
}

namespace {

using Items = QList<NavigationItem::Item>;

void append(const Items& existing, const std::shared_ptr<BarButtonItem>& item,
            const std::function<void(const Items&, bool)>& set)
{
    // The setter receives the complete list, not just the addition: a and b plus c is set as a, b,
    // c. An item already present is not filtered out.
    if (existing.isEmpty())
        set({item}, false);
    else
        set(existing + Items{item}, true);
}

} // namespace

void appendRightBarButtonItem(ViewController& self, const std::shared_ptr<BarButtonItem>& item)
{
    NavigationItem* navigationItem = self.navigationItem();
    append(navigationItem->rightBarButtonItems(), item,
           [navigationItem](const Items& items, bool animated) { navigationItem->setRightBarButtonItems(items, animated); });
}

void appendLeftBarButtonItem(ViewController& self, const std::shared_ptr<BarButtonItem>& item)
{
    NavigationItem* navigationItem = self.navigationItem();
    append(navigationItem->leftBarButtonItems(), item,
           [navigationItem](const Items& items, bool animated) { navigationItem->setLeftBarButtonItems(items, animated); });
}

} // namespace ornivel
