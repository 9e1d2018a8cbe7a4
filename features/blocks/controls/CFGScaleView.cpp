/*
 * Joins a slider and its label to the home state's default and to a host. A value comes in either
 * from the host, through setSteps, or through stepsUpdate, which also passes it on to the
 * delegate. Both paths refresh the label and the changed flag, and both read home() to do so.
 */
#include "features/blocks/controls/CFGScaleView.h"

#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/home/HomeViewModel.h"

namespace ornivel {

CFGScaleView::CFGScaleView(QWidget* parent)
    : SettingSliderView(QStringLiteral("CFG Scale"), QStringLiteral("CFGScale"), kMinimum, kMaximum, parent)
{
    setObjectName(QStringLiteral("CFGScaleView"));
    // The default shown without reading the home state, which a host may still replace.
    stepsBar()->setValue(m_steps);
    showValue(m_steps);
}

void CFGScaleView::setDelegate(CFGDelegate* delegate)
{
    m_delegate.reset(delegate);
    header()->setHost(delegate);
}

void CFGScaleView::setSteps(float steps)
{
    m_steps = steps;
    stepsBar()->setValue(steps);
    stepsBar()->layoutSubviews();
    showValue(steps);
    // Compares what the slider holds after clamping: with the range 3 to 15, a given 20 is
    // compared as 15, while steps() still returns 20.
    m_isUpdated = stepsBar()->value() != home().defaultCFG;
}

void CFGScaleView::setCFGRange(float minimum, float maximum)
{
    m_minimumValue = minimum;
    m_maximumValue = maximum;
    stepsBar()->setRange(minimum, maximum);
}

void CFGScaleView::stepsUpdate(float value)
{
    m_isUpdated = value != home().defaultCFG;
    showValue(value);
    if (CFGDelegate* delegate = m_delegate.get()) delegate->cfgValueDidChange(value);
}

void CFGScaleView::pinDidChange(bool pinned)
{
    if (CFGDelegate* delegate = m_delegate.get()) delegate->cfgPinDidChange(pinned);
}

void CFGScaleView::resizeEvent(QResizeEvent* event)
{
    SettingSliderView::resizeEvent(event);
    // Comes after the base class has handled the new size. The test lets a host assign an empty
    // function.
    if (onViewDrawn) onViewDrawn();
}

} // namespace ornivel
