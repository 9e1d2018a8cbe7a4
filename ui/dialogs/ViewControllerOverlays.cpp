/*
 * Puts short-lived views over a screen: a loader shown and hidden on the main queue, and two
 * capsule toasts pinned inside the screen's view. Both toasts take one path: a capsule is added
 * fully transparent, pinned, and handed to a chain of timed steps that ends by deleting it. Steps
 * that run later hold guarded pointers, so they do nothing once their screen or capsule is gone.
 */
#include "ui/dialogs/ViewControllerOverlays.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/controls/NsfwCapsuleView.h"
#include "ui/style/LoaderOverlay.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"
#include "ui/style/ViewPins.h"

#include <QPointer>

namespace ornivel {

namespace {

// One toast takes 0.5 + 2.0 + 1.0 + 0.5 = 4.0 in all, and stands at full strength for the middle
// 3.0: the hold plus the delay before fading out.
constexpr double kToastFadeIn = 0.5;
constexpr double kToastHold = 2.0;
constexpr double kToastFadeOutDelay = 1.0;
constexpr double kToastFadeOut = 0.5;
constexpr double kFeedbackToastBelowSafeTop = 80;
constexpr double kNsfwToastAboveBottom = 100;

NsfwCapsuleView* addCapsule(ViewController& self)
{
    auto* capsule = new NsfwCapsuleView(self.view());
    capsule->setObjectName(QStringLiteral("capsuleToast"));
    // The focus stays where it is: a toast is a notice, read by its text as it shows.
    Accessibility::setRole(capsule, Accessibility::Role::Notification);
    ViewAlpha::setAlpha(capsule, 0);
    return capsule;
}

// Fades in, holds, fades out and removes itself.
void runToast(NsfwCapsuleView* capsule)
{
    capsule->show();
    capsule->raise();
    QPointer<NsfwCapsuleView> guard(capsule);
    // The flag given to each completion is ignored, so the chain goes on to the removal whatever
    // it says.
    ViewAnimations::fadeIn(capsule, kToastFadeIn, 0, [guard](bool) {
        if (!guard) return;
        MainQueue::asyncAfter(kToastHold, guard, [guard] {
            ViewAnimations::fadeOut(guard, kToastFadeOut, kToastFadeOutDelay, [guard](bool) {
                // Deletion waits for the event loop, so the capsule is not destroyed inside its
                // own animation callback.
                if (guard) guard->deleteLater();
            });
        });
    });
}

} // namespace

void showLoader(ViewController& self)
{
    QPointer<ViewController> screen(&self);
    MainQueue::async(&self, [screen] {
        if (screen) LoaderOverlay::show(screen->view());
    });
}

void hideLoader(ViewController& self)
{
    QPointer<ViewController> screen(&self);
    MainQueue::async(&self, [screen] {
        if (!screen) return;
        QWidget* view = screen->view();
        LoaderOverlay::hide(view);
        view->setEnabled(true);
    });
}

NsfwCapsuleView* showFeedbackSubmittedToast(ViewController& self)
{
    NsfwCapsuleView* capsule = addCapsule(self);
    // Text and image go in before the height is asked for below. With a safe-area top of 47 and a
    // wished height of 40, top is 47 + 80 - 40 = 87, which puts the bottom edge at 127.
    capsule->setText(QStringLiteral("Feedback Submitted!"));
    capsule->setImage(ImageAssets::named(QStringLiteral("tickGreen")));
    // The capsule's own wish gives its height; its bottom edge sits below the safe-area top.
    const double top = self.safeAreaInsets().top() + kFeedbackToastBelowSafeTop - capsule->sizeHint().height();
    ViewPins& pins = ViewPins::of(capsule);
    pins.pin(PinAttribute::CenterX, 0);
    pins.pin(PinAttribute::Top, top);
    runToast(capsule);
    // The pointer dangles once the toast has run; a caller that keeps it should do so in a
    // QPointer.
    return capsule;
}

NsfwCapsuleView* showNsfwToast(ViewController& self)
{
    NsfwCapsuleView* capsule = addCapsule(self);
    ViewPins& pins = ViewPins::of(capsule);
    pins.pin(PinAttribute::CenterX, 0);
    pins.pin(PinAttribute::Bottom, -kNsfwToastAboveBottom);
    runToast(capsule);
    return capsule;
}

} // namespace ornivel
