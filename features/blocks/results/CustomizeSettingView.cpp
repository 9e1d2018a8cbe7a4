/*
 * Lays out one setting row and reports taps on it by setting type. The constructor builds the
 * widgets and the table of names and icons; configure then picks an entry from that table and
 * remembers its type. Until configure has run, handleTap and resetAction do nothing, because both
 * need settingType to tell the delegate which setting was meant.
 */
#include "features/blocks/results/CustomizeSettingView.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewLayout.h"

#include <QHBoxLayout>

namespace ornivel {

namespace {

constexpr int kIconSize = 24;
constexpr int kResetSize = 36;
constexpr double kCornerRadius = 14;

} // namespace

CustomizeSettingView::CustomizeSettingView(QWidget* parent) : QWidget(parent)
{
    // Names are translated here, once per row, so a row keeps the wording it was built with.
    SettingDataDict = {
        {CustomizeableSettingType::FaceFix, {localized(QStringLiteral("Fix Face")), ImageAssets::named(QStringLiteral("personSparkle"))}},
        {CustomizeableSettingType::Upscale, {localized(QStringLiteral("Upscale")), ImageAssets::named(QStringLiteral("Magicwand"))}},
        {CustomizeableSettingType::ImageRemix,
         {localized(QStringLiteral("Image Remix")), ImageAssets::named(QStringLiteral("imageRemixIcon"))}},
    };
    setFixedHeight(kRowHeight);

    auto* container = new LayerView(this);
    container->setObjectName(QStringLiteral("containerView"));
    container->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    container->layer().setCornerRadius(kCornerRadius);
    container->setCursor(Qt::PointingHandCursor);
    m_containerView = container;
    pinSubview(m_containerView, this);

    auto* row = new QHBoxLayout(m_containerView);
    // The right margin of 10 equals the space above and below the reset button in a row of 56: (56
    // - 36) / 2 = 10.
    row->setContentsMargins(16, 0, 10, 0);
    row->setSpacing(12);
    m_settingIcon = new ImageView(m_containerView);
    m_settingIcon->setObjectName(QStringLiteral("settingIcon"));
    m_settingIcon->setFixedSize(kIconSize, kIconSize);
    m_settingIcon->setContentMode(ContentMode::ScaleAspectFit);
    m_settingIcon->setRenderingMode(ImageRenderingMode::Template);
    m_settingIcon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    row->addWidget(m_settingIcon);
    m_settingNameLabel = new Label(m_containerView);
    m_settingNameLabel->setObjectName(QStringLiteral("settingNameLabel"));
    m_settingNameLabel->setFont(Typography::font(FontFace::Medium, 16));
    m_settingNameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    // The stretch factor gives the label all the width left over, which pushes the reset button to
    // the trailing edge and lets the label use that space while the button is hidden.
    row->addWidget(m_settingNameLabel, 1);
    m_resetBtn = new Button(m_containerView);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setAccessibleName(localized(QStringLiteral("Reset")));
    m_resetBtn->setImage(ImageAssets::named(QStringLiteral("customizeResetIcon")));
    m_resetBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_resetBtn->setTintColor(UIColor::orNeutral(UIColor::primary()));
    m_resetBtn->setFixedSize(kResetSize, kResetSize);
    m_resetBtn->setCursor(Qt::PointingHandCursor);
    // Matches the initial true of isResetHidden; the two have to start out equal, as
    // setResetHidden is what updates them together.
    m_resetBtn->hide();
    connect(m_resetBtn, &Button::clicked, this, [this] { resetAction(); });
    row->addWidget(m_resetBtn);

    auto* tap = new TapGestureRecognizer(m_containerView);
    tap->addAction([this](GestureRecognizer&) { handleTap(); });
}

// Can be called again to turn the row into another setting. A type with no table entry clears the
// name and the icon instead of leaving the previous ones, but is still stored in settingType.
void CustomizeSettingView::configure(CustomizeableSettingType type)
{
    settingType = type;
    const auto entry = SettingDataDict.constFind(type);
    const bool known = entry != SettingDataDict.constEnd();
    m_settingNameLabel->setText(known ? entry->name : QString());
    // Tests known first, because the end iterator must not be dereferenced. An entry whose image
    // is empty also yields a blank Image.
    m_settingIcon->setImage(known && entry->image ? *entry->image : Image());
}

void CustomizeSettingView::setResetHidden(bool hidden)
{
    isResetHidden = hidden;
    m_resetBtn->setVisible(!hidden);
}

// Stricter than resetAction: the type must also have an entry in SettingDataDict, so a row that
// configure left blank does not report taps.
void CustomizeSettingView::handleTap()
{
    if (!settingType || !SettingDataDict.contains(*settingType)) return;
    if (auto* owner = delegate.get()) owner->settingTapped(*settingType);
}

// Asks only for a configured type. The delegate is looked up at the moment of the click, so one
// set after construction is still reached.
void CustomizeSettingView::resetAction()
{
    if (!settingType) return;
    if (auto* owner = delegate.get()) owner->resetTapped(*settingType);
}

} // namespace ornivel
