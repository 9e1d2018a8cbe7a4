/*
 * Finds the controller on top of the key window and presents a dialog or progress screen from a
 * given controller only when that controller, or its parent, is on top. Both presenting paths
 * first dismiss the screen they are about to show and present it from the completion. If a
 * progress screen stands in the way of a dialog, it is dismissed before that, and the top-most
 * check is made after it has gone. Across these steps the presenter is only watched, while the
 * screen to be shown is kept alive by the captured shared pointer.
 */
#include "ui/dialogs/ViewControllerPresentation.h"

#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/Window.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/ProcessingProgressScreen.h"

#include <QPointer>

namespace ornivel {

namespace {

// Presented controllers are followed before a container is opened, because what is presented over
// a container covers what the container shows. The search then starts again inside it: a tab bar
// whose selected navigation controller shows A, which presents B, gives B.
ViewController* topMost(ViewController* controller)
{
    while (ViewController* presented = controller->presentedViewController()) controller = presented;
    if (auto* navigation = qobject_cast<NavigationController*>(controller)) {
        ViewController* visible = navigation->visibleViewController();
        // A container that names itself would recurse for ever, so it counts as showing nothing.
        // The null result ends the whole search; the container is not returned in its place.
        return visible && visible != controller ? topMost(visible) : nullptr;
    }
    if (auto* tabs = qobject_cast<TabBarController*>(controller)) {
        ViewController* selected = tabs->selectedViewController();
        return selected && selected != controller ? topMost(selected) : nullptr;
    }
    return controller;
}

// The check made once a progress screen has gone: what self still presents counts as its own.
bool isTopMostAfterProgress(const ViewController& self)
{
    ViewController* top = topMostViewController();
    ViewController* parent = self.parentViewController();
    ViewController* presented = self.presentedViewController();
    // Without a top-most controller, self must have neither a parent nor anything presented;
    // isTopMostForPresenting() asks only about the parent.
    if (!top) return !parent && !presented;
    return top == &self || (parent && top == parent) || (presented && top == presented);
}

void presentDialog(ViewController& self, const std::shared_ptr<DialogViewController>& dialog, DialogType type,
                   const std::optional<QString>& customMessage)
{
    QPointer<ViewController> presenter(&self);
    // The same dialog object may still be up from an earlier call, so its content is replaced only
    // after it has been dismissed.
    dialog->dismiss(true, [presenter, dialog, type, customMessage] {
        if (!presenter) return;
        // Set only at this point, so a refused call or a vanished presenter leaves the current
        // dialog type as it was.
        setCurrentDialogType(type);
        dialog->applyContent(content(type), customMessage);
        dialog->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
        dialog->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        presenter->present(dialog, true);
    });
}

} // namespace

ViewController* topMostViewController()
{
    Window* window = Window::keyWindow();
    ViewController* root = window ? window->rootViewController() : nullptr;
    return root ? topMost(root) : nullptr;
}

ViewController* visibleViewController()
{
    Window* window = Window::keyWindow();
    ViewController* root = window ? window->rootViewController() : nullptr;
    if (!root) return nullptr;
    if (auto* navigation = qobject_cast<NavigationController*>(root)) return navigation->visibleViewController();
    // Containers are not opened on this road: a tab-bar root with nothing presented is returned
    // itself, where topMostViewController() would go on into the selected tab.
    ViewController* last = root;
    while (ViewController* presented = last->presentedViewController()) last = presented;
    return last;
}

bool isTopMostForPresenting(const ViewController& self)
{
    ViewController* top = topMostViewController();
    ViewController* parent = self.parentViewController();
    if (!top) return !parent;
    return top == &self || (parent && top == parent);
}

void showDialog(ViewController& self, const std::shared_ptr<DialogViewController>& dialog, DialogType type,
                const std::optional<QString>& customMessage)
{
    if (!dialog) return;
    ViewController* presented = self.presentedViewController();
    // Any other presented controller falls through to the ordinary check below, where it normally
    // keeps self from being top-most.
    if (presented && dynamic_cast<ProcessingProgressScreen*>(presented)) {
        QPointer<ViewController> presenter(&self);
        presented->dismiss(true, [presenter, dialog, type, customMessage] {
            if (presenter && isTopMostAfterProgress(*presenter)) presentDialog(*presenter, dialog, type, customMessage);
        });
        return;
    }
    if (!isTopMostForPresenting(self)) return;
    // The custom message reaches the dialog on this road too: a service error text always shows.
    presentDialog(self, dialog, type, customMessage);
}

void presentProgress(ViewController& self, const std::shared_ptr<ViewController>& progress)
{
    // A refused call returns before the dismissal, so a progress screen that already covers self
    // stays up untouched.
    if (!progress || !isTopMostForPresenting(self)) return;
    QPointer<ViewController> presenter(&self);
    progress->dismiss(true, [presenter, progress] {
        if (!presenter) return;
        progress->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
        progress->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        presenter->present(progress, true);
    });
}

} // namespace ornivel
