/*
 * Lays out a title row, a slider with its value label, and a note for models that lack the
 * setting, as the shared body of slider controls. Slider moves and pin taps arrive as signals and
 * are passed to stepsUpdate() and pinDidChange(), which the derived class supplies. Pin, tip and
 * home state live in the header row, and the methods here forward to it. The enabled flag is only
 * stored by its setter, so updateEnabledState() must follow for the change to be seen.
 */
#include "features/blocks/controls/SettingSliderView.h"

#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/ControlStyle.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

SettingSliderView::SettingSliderView(const QString& title, const QString& featureId, float minimum, float maximum,
                                     QWidget* parent)
    : QWidget(parent)
    , m_header(new SettingHeaderView(title, featureId, this))
    , m_stepsBar(new SliderWithLabel(this))
    , m_maxStepsLabel(new Label(this))
    , m_featureNotAvailableView(new FeatureNotAvailableLabelView(this))
{
    // The fixed vertical policy holds the control at its size hint, so a taller parent does not
    // stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_stepsBar->setObjectName(QStringLiteral("stepsBar"));
    m_stepsBar->setAccessibleName(title);
    m_stepsBar->setRange(minimum, maximum);
    m_stepsBar->setMinimumTrackTintColor(UIColor::primary().value_or(Color()));
    m_stepsBar->setMaximumTrackTintColor(UIColor::surfaceContainerHighest().value_or(Color()));
    m_maxStepsLabel->setObjectName(QStringLiteral("maxStepsLabel"));
    m_maxStepsLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_maxStepsLabel->setTextColor(UIColor::onSurface().value_or(Color()));
    m_maxStepsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width keeps the slider's length steady as the text beside it changes.
    m_maxStepsLabel->setFixedWidth(28);
    // The title over the slider and the value beside it are the slider's, read with it.
    Accessibility::setLabelFor(m_header->titleText(), m_stepsBar);
    Accessibility::setLabelFor(m_maxStepsLabel, m_stepsBar);
    m_featureNotAvailableView->setObjectName(QStringLiteral("featureNotAvailableView"));
    m_featureNotAvailableView->setTitleText(QStringLiteral("Not available with the selected model."));
    m_featureNotAvailableView->hide();

    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(12);
    // With stretch 1 against the label's fixed width, the slider takes all the remaining room in
    // the row.
    sliderRow->addWidget(m_stepsBar, 1);
    sliderRow->addWidget(m_maxStepsLabel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_header);
    column->addLayout(sliderRow);
    column->addWidget(m_featureNotAvailableView);

    // Connected at the end of the constructor, because stepsUpdate() and pinDidChange() are pure
    // virtual here and must not be reached before the derived part exists. A derived class gets
    // its moves through this one connection and needs none of its own.
    connect(m_stepsBar, &Slider::valueChanged, this, [this](float value) { stepsUpdate(value); });
    connect(m_header, &SettingHeaderView::pinChanged, this, [this](bool pinned) { pinDidChange(pinned); });
}

// The header holds the only copy of this state, so a change made directly on header() is seen here
// too.
HomeViewModel& SettingSliderView::home() const { return m_header->home(); }
bool SettingSliderView::isPinned() const { return m_header->isPinned(); }
bool SettingSliderView::isPinHidden() const { return m_header->isPinHidden(); }
void SettingSliderView::setPinHidden(bool hidden) { m_header->setPinHidden(hidden); }
bool SettingSliderView::showingFromTTIBaseViewModel() const { return m_header->showingFromTTIBaseViewModel; }
void SettingSliderView::setShowingFromTTIBaseViewModel(bool fromInput) { m_header->showingFromTTIBaseViewModel = fromInput; }
void SettingSliderView::setupInfoButton() { m_header->setupInfoButton(); }
void SettingSliderView::setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_header->setHomeViewModel(std::move(home)); }

void SettingSliderView::showValue(float value)
{
    // Only the label changes; the slider is neither read nor moved, so the caller must pass the
    // value the slider has. The text comes from the slider's own formatter.
    m_maxStepsLabel->setText(SliderWithLabel::thumbText(value));
}

void SettingSliderView::updateEnabledState()
{
    // The slider, its opacity and the note change together from the one flag. The value is left
    // alone, so a control that is enabled again still has its former number.
    ControlStyle::setUserInteractionEnabled(m_stepsBar, m_isEnabled);
    ViewAlpha::setAlpha(m_stepsBar, m_isEnabled ? 1.0 : 0.5);
    m_featureNotAvailableView->setVisible(!m_isEnabled);
}

} // namespace ornivel
