#pragma once

#include "app/scene/WhatsNewDeepLinkPresenter.h"
#include "features/roads/onboarding/WhatsNewBottomSheetDelegate.h"
#include "platform/kit/controllers/NavigationController.h"

#include <memory>

namespace ornivel {

class HomeViewModel;

// The navigation controller of the whole home area, presented by the splash screen, with the
// home tab bar as its root. On its first appearance it runs the launch presentations, each when
// its condition holds: the what's-new sheet, then the stored consent form, then (once the form
// is closed) the prompt-history onboarding. A pending what's-new deep link shows the sheet
// instead.
class HomeNavigationController : public NavigationController,
                                 public WhatsNewBottomSheetDelegate,
                                 public WhatsNewDeepLinkPresenter {
    Q_OBJECT
public:
    static constexpr double kWhatsNewDelay = 0.5;

    // Works on the shared home state unless given another.
    explicit HomeNavigationController(std::shared_ptr<HomeViewModel> home = nullptr);
    ~HomeNavigationController() override;

    bool hasDonePresentingInitialViewControllers() const { return m_hasDonePresentingInitialViewControllers; }

    void presentInitialViewControllers();
    void presentWhatsNew();
    void presentWhatsNewAfterDelay() override;
    void presentConsentAndOnboarding();
    void presentPromptHistoryOnboardingIfNeeded();

    // WhatsNewBottomSheetDelegate.
    void didTapSeeAllFeatures() override;
    void whatsNewDidClose(WhatsNewViewController* sheet) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Presents once no other presentation or dismissal is running in the window (the first
    // appearance comes while this controller's own presentation is still under way).
    void presentWhenIdle(std::shared_ptr<ViewController> controller, bool animated);

    std::shared_ptr<HomeViewModel> m_home;
    bool m_hasDonePresentingInitialViewControllers = false;
    bool m_hasRunConsentStep = false;
};

} // namespace ornivel
