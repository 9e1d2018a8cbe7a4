/*
 * Puts a step count on the shared slider body and tells a delegate about moves and pin taps. A
 * move refreshes the label and the updated flag before the delegate hears of it.
 */
#include "features/blocks/controls/StepsView.h"

#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/controls/StepsDelegate.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/home/HomeViewModel.h"

namespace ornivel {

StepsView::StepsView(QWidget* parent)
    : SettingSliderView(QStringLiteral("Steps"), QStringLiteral("Steps"), kMinimum, kMaximum, parent)
{
    setObjectName(QStringLiteral("StepsView"));
    // The default shown without reading the home state, which a host may still replace.
    stepsBar()->setValue(float(steps));
    showValue(float(steps));
}

void StepsView::setDelegate(StepsDelegate* delegate)
{
    m_delegate.reset(delegate);
    // The same object serves as the tip's host, so the header has to be told of each change as
    // well.
    header()->setHost(delegate);
}

void StepsView::assignSteps(int value)
{
    steps = value;
    stepsBar()->setValue(float(value));
    stepsBar()->layoutSubviews();
    updateIsUpdated();
}

void StepsView::updateIsUpdated()
{
    const float value = stepsBar()->value();
    showValue(value);
    // The cast drops the fraction: with a default of 20, a slider at 20.9 gives 20 and is not
    // updated, while 21.0 is.
    m_isUpdated = qint64(value) != home().defaultSteps;
}

void StepsView::stepsUpdate(float value)
{
    Q_UNUSED(value);
    updateIsUpdated();
    // The delegate gets the raw float, and steps keeps its old number until the host assigns it.
    if (StepsDelegate* delegate = m_delegate.get()) delegate->stepsValueDidChange(stepsBar()->value());
}

void StepsView::pinDidChange(bool pinned)
{
    if (StepsDelegate* delegate = m_delegate.get()) delegate->stepsPinDidChange(pinned);
}

} // namespace ornivel
