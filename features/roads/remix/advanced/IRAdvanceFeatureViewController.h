#pragma once

#include "features/roads/remix/advanced/IRAdvanceDelegate.h"
#include "features/roads/remix/advanced/IRAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/roads/remix/controls/ImageStrenghtDelegate.h"
#include "features/blocks/advanced/AdvanceSettingsSheet.h"

#include <optional>

namespace ornivel {

class ImageStrengthView;
struct ImageRemixDetail;

// The advanced-settings sheet of a remix job: the shared sheet with the image strength after the
// negative prompt, and its four pins.
class IRAdvanceFeatureViewController : public AdvanceSettingsSheet<IRAdvanceDelegate, ImageRemixAdvanceSetting>,
                                       public ImageStrenghtDelegate,
                                       public IRAdvanceSettingsDescriptionViewControllerDelegate {
    Q_OBJECT
public:
    IRAdvanceFeatureViewController();

    // Makes the sheet from "AdvanceSettings"/"IRAdvanceNav" with the job's values and presents it
    // from host as a large sheet with a grabber. The edit sheet passes showMenu false.
    static std::shared_ptr<ViewController> present(ViewController& host, IRAdvanceDelegate* delegate,
                                                   const ImageRemixDetail& job, bool showMenu);

    std::optional<float> strength;

    ImageStrengthView* imageStrengthView() const { return m_imageStrengthView; }

    void hidePinButtons() override;
    void updatePinnedSettings(const QList<ImageRemixAdvanceSetting>& pinned) override { storePinnedSettings(pinned); }

    void strengthPinDidChange(bool pinned) override;
    void strengthDidChange(float value) override;

protected:
    QList<QWidget*> makeExtraControls(QWidget* parent) override;
    void showExtraValues() override;
    bool extraControlsUpdated() const override;
    std::shared_ptr<ViewController> makeDescriptionPage() override;
    void reportSettingPin(ImageRemixAdvanceSetting setting, bool pinned) override;

private:
    ImageStrengthView* m_imageStrengthView = nullptr;
};

} // namespace ornivel
