/*
 * Declares one object that sits between seven setting controls and a single TTIAdvanceDelegate. It
 * implements the delegate interface of each control, so it can register itself with all of them
 * and turn their callbacks into calls on its own delegate. The optionals are inputs, where an
 * unset one means "use the default" chosen in viewDidLoad. The control pointers are filled by
 * loadView, so their accessors return null until the view has loaded. The virtual methods let a
 * subclass change single steps of the setup and the reporting.
 */
#pragma once

#include "data/records/Model.h"
#include "features/blocks/advanced/BaseAdvanceSettingsViewController.h"
#include "features/blocks/advanced/TTIAdvanceDelegate.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/controls/HighResolutionDelegate.h"
#include "features/blocks/controls/SeedDelegate.h"
#include "features/blocks/controls/StepsDelegate.h"
#include "features/blocks/controls/UnclipViewDelegate.h"
#include "features/blocks/controls/aspectViewDelegate.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/CancelDoneBarButtons.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// Forward declarations are enough because the header only holds or returns pointers to these
// types. Code that calls into a control has to include that control's own header.
class AspectRatioView;
class CancelButton;
class CFGScaleView;
class HighResolutionView;
class HomeViewModel;
class NegativePromptView;
class ScrollView;
class SeedView;
class StepsView;
class UnclipView;

// The advanced-settings sheet of a text-to-image job. The presenter sets the value fields before
// the view loads; they are applied once, and every change goes straight to the delegate.
class TTIAdvanceFeatureViewController : public BaseAdvanceSettingsViewController,
                                        public CFGDelegate,
                                        public StepsDelegate,
                                        public SeedDelegate,
                                        public HighResolutionDelegate,
                                        public aspectViewDelegate,
                                        public UnclipViewDelegate,
                                        public NegativePromptDelegate,
                                        public TTIAdvanceSettingsDescriptionViewControllerDelegate {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("TTIAdvanceFeatureViewController");

    TTIAdvanceFeatureViewController();
    ~TTIAdvanceFeatureViewController() override;

    // Shown as 20 when unset.
    std::optional<int> steps;
    std::optional<quint64> seed;
    std::optional<bool> isFixSeedEnabled;
    // Shown as 9.5 when unset.
    std::optional<float> cfg;
    // A position in the list of ratios, not a ratio; unset selects the first entry.
    std::optional<int> aspectRatio;
    std::optional<QString> negativePrompt;
    // Not only an input: negativeTagsDidChange writes the user's current tags back here, whereas
    // negativePrompt keeps its start value and the live text is in m_negativeText.
    std::optional<QStringList> negativeTags;
    std::optional<bool> highResState;
    std::optional<Image> unclipImage;
    // Can be null, so callers check the result before using it.
    TTIAdvanceDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TTIAdvanceDelegate* delegate) { m_delegate.reset(delegate); }
    // A QPointer turns null by itself when the button is destroyed, for instance after the bar
    // items are replaced. It is also null when the menu button was never added.
    QPointer<Button> hamburgerButton;
    // Read once while the view loads; a later change has to go to scrollView() directly.
    bool isScrollEnabled = true;
    // The controls' one-time tips (their info buttons); the image editors' form offers none.
    bool offersComponentTips = true;
    // Changing it later has no effect on the controls until updateViewsForSelectedModel is called.
    // The description page gets its own copy when it opens.
    std::optional<Model> selectedModel;
    // The home state the controls compare against; the shared one when unset.
    std::shared_ptr<HomeViewModel> homeViewModel;
    // Starts as a function that does nothing, so it can be called without a check; replace it with
    // another callable, not with an empty function.
    std::function<void()> onViewLoaded = [] {};

    ScrollView* scrollView() const { return m_scrollView; }
    UnclipView* unclipView() const { return m_unclipView; }
    StepsView* stepsView() const { return m_stepsView; }
    HighResolutionView* highResView() const { return m_highResView; }
    SeedView* seedView() const { return m_seedView; }
    CFGScaleView* cfgView() const { return m_cfgView; }
    AspectRatioView* aspectRatioView() const { return m_aspectRatioView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    // This and doneButton() refer to the pair installed by addCancelAndDoneButtons, not to the
    // cancel button that viewDidLoad puts in the bar.
    CancelButton* cancelButton() const { return m_barButtons.cancelButton(); }
    Button* doneButton() const { return m_barButtons.doneButton(); }

    // The reduced form of the image-editing screens: onViewLoaded calls these three in order.
    virtual void configureForImageEditing();
    virtual void addCancelAndDoneButtons();
    // May be called before the view is shown; it loads the view if needed.
    virtual void setCFGRange(float minimum, float maximum);

    virtual void updateViewsForSelectedModel();
    virtual void hidePinButtons();
    virtual void reportSettingsUpdated();
    virtual void showDescriptionSheet();
    void didTapDone();

    void cfgPinDidChange(bool pinned) override;
    void cfgValueDidChange(float value) override;
    void stepsPinDidChange(bool pinned) override;
    void stepsValueDidChange(float value) override;
    void seedDidChange(std::optional<quint64> seed) override;
    void seedPinDidChange(bool pinned) override;
    void fixedSeedDidChange(bool fixed) override;
    void highResDidChange(bool isOn) override;
    void highResPinDidChange(bool pinned) override;
    void aspectRatioDidChange(const QString& ratio) override;
    void aspectRatioPinDidChange(bool pinned) override;
    void unclipImageDidChange(const Image& image) override;
    void unclipPinDidChange(bool pinned) override;
    void negativePromptDidChange(const QString& text) override;
    void negativePromptPinDidChange(bool pinned) override;
    // Adapts the callback name of the prompt interface to negativeTagsDidChange, where the work is
    // done.
    void negativePromptTagsDidChange(const QStringList& tags) override { negativeTagsDidChange(tags); }
    void negativeTagsDidChange(const QStringList& tags);
    bool allowsComponentOnboarding() override { return offersComponentTips; }
    void componentOnboardingDidChange(bool isActive) override;
    void applyPinnedSettings(const QList<TextToImageAdvanceSetting>& pinned) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    // The single place where a pin is saved and announced, used by the pin callbacks and by
    // applyPinnedSettings, so both routes behave alike.
    void storePin(TextToImageAdvanceSetting setting, bool pinned);
    bool negativePromptUpdated() const;

    // Does not keep the delegate alive; the presenter has to own it.
    WeakDelegate<TTIAdvanceDelegate> m_delegate;
    // This pointer and the control pointers below do not own their widgets, which are deleted
    // through the Qt parent chain of the view.
    ScrollView* m_scrollView = nullptr;
    NegativePromptView* m_negativePromptView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    StepsView* m_stepsView = nullptr;
    SeedView* m_seedView = nullptr;
    AspectRatioView* m_aspectRatioView = nullptr;
    HighResolutionView* m_highResView = nullptr;
    UnclipView* m_unclipView = nullptr;
    CancelDoneBarButtons m_barButtons;
    // The negative prompt as it stands now, kept here so that reportSettingsUpdated can judge it
    // without asking the control.
    QString m_negativeText;
};

} // namespace ornivel
