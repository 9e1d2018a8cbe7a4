#pragma once

#include "features/blocks/controls/SettingSliderView.h"
#include "platform/kit/base/WeakDelegate.h"

namespace ornivel {

class ImageStrenghtDelegate;

// The image-strength slider of remix, on the shared setting-slider body, with its pin stored as
// "irStrength" (pinned until the user unpins it). It counts as changed when its whole-number
// value differs from the default strength of a new job.
class ImageStrengthView : public SettingSliderView {
    Q_OBJECT
public:
    static constexpr float kMinimum = 0;
    static constexpr float kMaximum = 100;
    static constexpr qint64 kDefaultStrength = 70;

    explicit ImageStrengthView(QWidget* parent = nullptr);

    void setDelegate(ImageStrenghtDelegate* delegate);

    // The value the host shows; setting it moves the slider and refreshes the changed flag.
    float strength() const { return m_strength; }
    void setStrength(float strength);
    void refreshUpdatedFlag();


protected:
    void stepsUpdate(float value) override;
    void pinDidChange(bool pinned) override;

private:
    WeakDelegate<ImageStrenghtDelegate> m_delegate;
    float m_strength = float(kDefaultStrength);
};

} // namespace ornivel
