#pragma once

#include "features/blocks/controls/SettingSliderView.h"
#include "platform/kit/base/WeakDelegate.h"

namespace ornivel {

class StepsDelegate;

// The steps control. isUpdated: the slider value, truncated to a whole number, differs from the
// home state's defaultSteps.
class StepsView : public SettingSliderView {
    Q_OBJECT
public:
    static constexpr float kMinimum = 10;
    static constexpr float kMaximum = 50;

    explicit StepsView(QWidget* parent = nullptr);

    StepsDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(StepsDelegate* delegate);

    // The host's number; the host also moves the slider and then calls updateIsUpdated(), or
    // does both at once with assignSteps().
    int steps = 20;
    void assignSteps(int value);
    void updateIsUpdated();

protected:
    void stepsUpdate(float value) override;
    void pinDidChange(bool pinned) override;

private:
    WeakDelegate<StepsDelegate> m_delegate;
};

} // namespace ornivel
