/*
 * Keeps the slider, the shown number and the changed flag in step, for values from the host and
 * from the user. setStrength is the host's way in and stays silent; stepsUpdate handles the user's
 * moves and reports them.
 */
#include "features/roads/remix/controls/ImageStrengthView.h"

#include "data/config/StandardDefaults.h"
#include "features/roads/remix/controls/ImageStrenghtDelegate.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "ui/controls/SliderWithLabel.h"

#include <cmath>

namespace ornivel {

ImageStrengthView::ImageStrengthView(QWidget* parent)
    : SettingSliderView(QStringLiteral("Image Strength"), QString(), kMinimum, kMaximum, parent)
{
    setObjectName(QStringLiteral("ImageStrengthView"));
    featureType = FeatureType::remix;
    header()->setPinned(StandardDefaults::shared().irStrength());
    setStrength(m_strength);
}


void ImageStrengthView::setDelegate(ImageStrenghtDelegate* delegate) { m_delegate.reset(delegate); }

void ImageStrengthView::setStrength(float strength)
{
    m_strength = strength;
    const QSignalBlocker quiet(stepsBar()); // the host's own value is no user move
    stepsBar()->setValue(strength);
    stepsBar()->layoutSubviews();
    // Shows what the slider holds, which may differ from the argument once it is brought within
    // range.
    showValue(stepsBar()->value());
    refreshUpdatedFlag();
}

void ImageStrengthView::refreshUpdatedFlag()
{
    // Whole numbers only; the slider keeps the value finite and within range.
    m_isUpdated = qint64(std::trunc(stepsBar()->value())) != kDefaultStrength;
}

void ImageStrengthView::stepsUpdate(float value)
{
    refreshUpdatedFlag();
    showValue(value);
    if (ImageStrenghtDelegate* delegate = m_delegate.get()) delegate->strengthDidChange(value);
}

void ImageStrengthView::pinDidChange(bool pinned)
{
    if (ImageStrenghtDelegate* delegate = m_delegate.get()) delegate->strengthPinDidChange(pinned);
}

} // namespace ornivel
