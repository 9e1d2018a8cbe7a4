#pragma once

#include "platform/kit/base/WeakDelegate.h"
#include "ui/tips/HighlightTextualOverlayViewDelegate.h"
#include "ui/tips/TextualOnboardingInputData.h"
#include "ui/tips/TextualOnboardingManagerDelegate.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace ornivel {

class ComponentOnboardingProtocol;
class HighlightTextualOverlay;
class HomeViewModel;

// Puts one tip on screen and takes it away when the user touches outside its bubble. The
// caller keeps no reference: the overlay holds its manager, the manager its overlay, so the pair
// lives while the tip is shown.
//
// How a setting component offers its tip:
//     infoButton->setVisible(host && host->allowsComponentOnboarding()
//                            && TextualOnboardingManager::isTipOffered("Seed", HomeViewModel::shared()));
//     // on a tap of the info button: dim the title, then
//     TextualOnboardingManager::showComponentTip("Seed", infoButton, titleLabel, this, host);
//     // textualOnboardingDidFinish(): hide the info button, restore the title's colours
class TextualOnboardingManager : public HighlightTextualOverlayViewDelegate,
                                 public std::enable_shared_from_this<TextualOnboardingManager> {
public:
    explicit TextualOnboardingManager(TextualOnboardingInputData inputData);
    ~TextualOnboardingManager() override;

    // Whether a control offers its tip: the remote switch "enable_textual_onboarding" is on and the
    // first stored entry with the identifier is enabled. Later entries with the same identifier
    // are never read, since only the first is ever switched off.
    static bool isTipOffered(const QString& featureId, bool textualOnboardingEnabled);
    // The same with the switch read through the home state's remote-configuration readers.
    static bool isTipOffered(const QString& featureId, const HomeViewModel& home);

    // The steps a setting component takes when its info button is tapped: switches the tip off
    // for good, and when the button sits in a screen, shows the component's tip (ComponentTip)
    // pointing at it and tells the host true; when the tip ends, the host hears false and then
    // the delegate textualOnboardingDidFinish(). Nothing is shown (nullptr) outside a screen or
    // for an identifier without a component tip.
    static std::shared_ptr<TextualOnboardingManager> showComponentTip(const QString& featureId, QWidget* infoButton,
                                                                      QWidget* titleLabel,
                                                                      TextualOnboardingManagerDelegate* delegate,
                                                                      ComponentOnboardingProtocol* host = nullptr);

    // Lays the overlay over the window of the tapped view, around that view. Once per manager.
    virtual void showOverlay();

    void overlayDidTapOutside() override;

    const TextualOnboardingInputData& inputData() const { return m_inputData; }
    HighlightTextualOverlay* overlay() const { return m_overlay; }
    void setDelegate(TextualOnboardingManagerDelegate* delegate) { m_delegate.reset(delegate); }
    TextualOnboardingManagerDelegate* delegate() const { return m_delegate.get(); }
    // Told true when the tip opens and false when it ends.
    void setHost(ComponentOnboardingProtocol* host) { m_host.reset(host); }

private:
    TextualOnboardingInputData m_inputData;
    QPointer<HighlightTextualOverlay> m_overlay;
    WeakDelegate<TextualOnboardingManagerDelegate> m_delegate;
    WeakDelegate<ComponentOnboardingProtocol> m_host;
    bool m_shown = false;
    bool m_finished = false;
};

} // namespace ornivel
