/*
 * Runs the launch presentations as a chain in which each step starts the next. The first
 * appearance leads either to the what's-new sheet or straight to the consent step; closing the
 * sheet leads to the consent step, and that leads to the onboarding. Two flags keep the chain from
 * starting twice and the consent form from being tried again. The sheet and the onboarding go
 * through presentWhenIdle(), because a step often begins while another transition is still
 * running. Callbacks that may arrive late hold the controller by QPointer and do nothing once it
 * is gone.
 */
#include "app/navigation/HomeNavigationController.h"

#include "ui/home/HomeViewModel.h"
#include "app/navigation/HomeTabController.h"
#include "app/scene/DeeplinksManager.h"
#include "app/scene/SceneDelegate.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/AllWhatsNewViewController.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/NavigationItem.h" // before the bar, whose header uses it
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/ConsentForm.h"

#include <algorithm>

namespace ornivel {

// Without an argument it takes shared ownership of the shared model, which must already be held by
// a shared_ptr for shared_from_this() to work.
HomeNavigationController::HomeNavigationController(std::shared_ptr<HomeViewModel> home)
    : m_home(home ? std::move(home) : HomeViewModel::shared().shared_from_this())
{
}

HomeNavigationController::~HomeNavigationController() = default;

void HomeNavigationController::viewDidLoad()
{
    if (auto tabs = Storyboard(QStringLiteral("Home")).instantiate<HomeTabController>(QStringLiteral("HomeTabController")))
        setViewControllers({tabs}, true);
    // No background and no hairline: the screens below draw their own bars.
    navigationBar()->setBackgroundColor(Color());
    navigationBar()->setShadowHidden(true);
}

void HomeNavigationController::viewWillAppear(bool)
{
    // Later appearances, such as the return from a covering screen, end here. The flag is set
    // before the work starts, so an appearance caused by that work cannot begin the chain again.
    if (m_hasDonePresentingInitialViewControllers) return;
    m_hasDonePresentingInitialViewControllers = true;
    presentInitialViewControllers();
}

void HomeNavigationController::presentInitialViewControllers()
{
    DeeplinksManager& links = DeeplinksManager::shared();
    if (!links.pendingDeeplinkToHandle) {
        // A configuration without a value counts as an empty feature list, which leads to the
        // consent step.
        const QList<NewFeature> features = m_home->remoteConfigUseCases.getNewFeature->execute().value_or(QList<NewFeature>{});
        const bool flagged = std::any_of(features.begin(), features.end(),
                                         [](const NewFeature& f) { return f.enableUponAppOpen == true; });
        StandardDefaults& defaults = StandardDefaults::shared();
        // With 2 stored and 3 configured, 3 is stored and the sheet is shown; at the next launch 3
        // < 3 fails and the chain goes to the consent step. The version is stored before the sheet
        // opens, so it counts as shown even if the sheet does not appear.
        if (flagged && defaults.whatsNewVersionToEnableOnFirstOpen() < m_home->whatsNewVersionToEnableOnFirstOpen) {
            defaults.setWhatsNewVersionToEnableOnFirstOpen(m_home->whatsNewVersionToEnableOnFirstOpen);
            presentWhatsNew(); // the consent step follows when the sheet closes
        } else {
            presentConsentAndOnboarding();
        }
        return;
    }

    // The sheet must come from the home controller that the first scene's root is presenting, so
    // that one is looked up and used instead of this object. The link is cleared only after it has
    // been found.
    ViewController* root = SceneDelegate::rootViewControllerOfFirstScene();
    auto* home = dynamic_cast<HomeNavigationController*>(root ? root->presentedViewController() : nullptr);
    if (!home) return; // the link stays pending
    links.pendingDeeplinkToHandle.reset();
    home->presentWhatsNewAfterDelay();
}

void HomeNavigationController::presentWhatsNew()
{
    auto sheet = std::make_shared<WhatsNewViewController>(m_home->remoteConfigUseCases.getNewFeature);
    sheet->setDelegate(this);
    if (SheetPresentationController* settings = sheet->sheetPresentationController()) {
        settings->setDetents({SheetDetent::large()});
        settings->setPrefersGrabberVisible(true);
    }
    // A controller presents one screen at a time, so whatever is up is dismissed first and the
    // sheet follows in the completion. The captured shared_ptr keeps the sheet alive until then.
    if (!presentedViewController()) {
        presentWhenIdle(sheet, true);
        return;
    }
    QPointer<HomeNavigationController> self(this);
    dismiss(true, [self, sheet] {
        if (self) self->presentWhenIdle(sheet, true);
    });
}

void HomeNavigationController::presentWhatsNewAfterDelay()
{
    // Goes through presentWhatsNew(), so a screen that has been presented by the end of the delay
    // is dismissed first.
    MainQueue::asyncAfter(kWhatsNewDelay, this, [this] { presentWhatsNew(); });
}

// Runs after each what's-new sheet that closes, not only at launch; from the second time on it
// goes directly to the onboarding check.
void HomeNavigationController::presentConsentAndOnboarding()
{
    // Only a form stored before the first consent step is shown, and only once.
    const bool firstRun = !m_hasRunConsentStep;
    m_hasRunConsentStep = true;
    std::shared_ptr<ConsentForm> form = firstRun ? m_home->ConsentForm : nullptr;
    if (!form || form->wasPresented()) {
        presentPromptHistoryOnboardingIfNeeded();
        return;
    }
    // The onboarding waits for the form to close, so that neither covers or drops the other.
    QPointer<HomeNavigationController> self(this);
    // The callback ignores its error, so the onboarding check follows a failed form as well as a
    // completed one.
    form->present(view(), [self](std::optional<PlatformError>) {
        if (self) self->presentPromptHistoryOnboardingIfNeeded();
    });
}

void HomeNavigationController::presentPromptHistoryOnboardingIfNeeded()
{
    // This flag is only read here. Until it is set elsewhere, the onboarding can come up again
    // each time the chain reaches this point.
    if (StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding)))
        return;
    // False while nothing has been fetched.
    if (!m_home->remoteConfigUseCases.getPromptHistoryOnboarding->execute()) return;
    auto onboarding =
        Storyboard(QStringLiteral("PromptHistory")).instantiate(QStringLiteral("PromptHistoryOnboardingViewController"));
    if (!onboarding) return;
    onboarding->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    presentWhenIdle(onboarding, true);
}

void HomeNavigationController::didTapSeeAllFeatures()
{
    // Pushes onto this controller's own stack, handing over the same feature source that the sheet
    // was given.
    pushViewController(std::make_shared<AllWhatsNewViewController>(m_home->remoteConfigUseCases.getNewFeature), true);
}

void HomeNavigationController::whatsNewDidClose(WhatsNewViewController* sheet)
{
    // The sheet reports from inside its dismissal; the next step starts once that has ended.
    QPointer<HomeNavigationController> self(this);
    // The sheet may be destroyed before the queued block runs. The pointer is then null and the
    // next step starts without a dismissal to wait for.
    QPointer<WhatsNewViewController> closed(sheet);
    MainQueue::async(this, [self, closed] {
        auto next = [self] {
            // A newer sheet (a deep link meanwhile) runs the step when it closes.
            if (self && !qobject_cast<WhatsNewViewController*>(self->presentedViewController()))
                self->presentConsentAndOnboarding();
        };
        if (closed)
            closed->dismiss(true, next);
        else
            next();
    });
}

// May call itself through whenIdle() several times before it presents. The queued lambda holds the
// controller, which would otherwise be destroyed while waiting.
void HomeNavigationController::presentWhenIdle(std::shared_ptr<ViewController> controller, bool animated)
{
    // Outside a window there is no presentation stack to ask, so the request is dropped and not
    // retried.
    Window* w = window();
    if (!w) return;
    PresentationStack& stack = w->presentationStack();
    if (!stack.isTransitioning()) {
        present(std::move(controller), animated);
        return;
    }
    // Checked again once idle: the ended transition's completion may have started another.
    stack.whenIdle(this, [this, controller, animated] { presentWhenIdle(controller, animated); });
}

} // namespace ornivel
