#pragma once

#include "features/prompt/NegativePromptDelegate.h"
#include "features/remix/advanced/IRAdvanceDelegate.h"
#include "features/remix/advanced/IRAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/remix/controls/ImageStrenghtDelegate.h"
#include "features/text_to_image/advanced/BaseAdvanceSettingsViewController.h"
#include "features/text_to_image/controls/CFGDelegate.h"
#include "features/text_to_image/controls/SeedDelegate.h"
#include "platform/kit/WeakDelegate.h"

#include <optional>

namespace ornivel {

class CFGScaleView;
class ImageStrengthView;
class NegativePromptView;
class SeedView;
struct ImageRemixDetail;

// The advanced-settings sheet of a remix job: negative prompt, image strength, guidance scale
// and seed. It owns no job: the host fills the value fields before the view loads, and every
// change goes straight to the delegate. The help page behind the menu button sets the pins.
class IRAdvanceFeatureViewController : public BaseAdvanceSettingsViewController,
                                       public SeedDelegate,
                                       public CFGDelegate,
                                       public NegativePromptDelegate,
                                       public ImageStrenghtDelegate,
                                       public IRAdvanceSettingsDescriptionViewControllerDelegate {
    Q_OBJECT
public:
    IRAdvanceFeatureViewController();

    // Makes the sheet from "AdvanceSettings"/"IRAdvanceNav" with the job's values and presents it
    // from host as a large sheet with a grabber. The edit sheet passes showMenu false.
    static std::shared_ptr<ViewController> present(ViewController& host, IRAdvanceDelegate* delegate,
                                                   const ImageRemixDetail& job, bool showMenu);

    bool isSeedFixed = false;
    std::optional<quint64> seed;
    std::optional<float> cfg;
    std::optional<float> strength;
    std::optional<QString> negativePrompt;

    IRAdvanceDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(IRAdvanceDelegate* delegate) { m_delegate.reset(delegate); }

    SeedView* seedView() const { return m_seedView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    CFGScaleView* cfgView() const { return m_cfgView; }
    ImageStrengthView* imageStrengthView() const { return m_imageStrengthView; }

    void hidePinButtons();
    void hideInfoButtons();
    void reportSettingsUpdated();
    void didTapTrailingMenuButton();
    void updatePinnedSettings(const QList<ImageRemixAdvanceSetting>& pinned) override;

    // The controls.
    void seedDidChange(std::optional<quint64> seed) override;
    void seedPinDidChange(bool pinned) override;
    void fixedSeedDidChange(bool fixed) override;
    void cfgPinDidChange(bool pinned) override;
    void cfgValueDidChange(float value) override;
    void negativePromptDidChange(const QString& text) override;
    void negativePromptPinDidChange(bool pinned) override;
    void negativePromptTagsDidChange(const QStringList&) override {}
    void strengthPinDidChange(bool pinned) override;
    void strengthDidChange(float value) override;
    bool allowsComponentOnboarding() override { return false; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void storePin(ImageRemixAdvanceSetting setting, bool pinned);

    WeakDelegate<IRAdvanceDelegate> m_delegate;
    NegativePromptView* m_negativePromptView = nullptr;
    ImageStrengthView* m_imageStrengthView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    SeedView* m_seedView = nullptr;
};

} // namespace ornivel
