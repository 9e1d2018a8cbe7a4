#pragma once

#include "features/blocks/controls/SettingSliderView.h"
#include "platform/kit/base/WeakDelegate.h"

#include <functional>

namespace ornivel {

class CFGDelegate;

// The guidance-scale control. isUpdated: the slider value differs from the home state's
// defaultCFG.
class CFGScaleView : public SettingSliderView {
    Q_OBJECT
public:
    static constexpr float kMinimum = 3;
    static constexpr float kMaximum = 15;

    explicit CFGScaleView(QWidget* parent = nullptr);

    CFGDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CFGDelegate* delegate);

    // The value last given by the host; setting it moves the slider (clamped) and the label.
    float steps() const { return m_steps; }
    void setSteps(float steps);

    float minimumValue() const { return m_minimumValue; }
    float maximumValue() const { return m_maximumValue; }
    void setCFGRange(float minimum, float maximum);

    // Run after each layout pass, for hosts that size things around the control.
    std::function<void()> onViewDrawn = [] {};

protected:
    void stepsUpdate(float value) override;
    void pinDidChange(bool pinned) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WeakDelegate<CFGDelegate> m_delegate;
    float m_steps = 9.5f;
    float m_minimumValue = kMinimum;
    float m_maximumValue = kMaximum;
};

} // namespace ornivel
