/*
 * Shows a tick image beside a title and reports taps without changing its own state. A tap goes
 * through the recogniser to tapped and on to the delegate, which may answer with setIsSelected;
 * that stores the state, passes it to accessibility and picks the image again. The image is tinted
 * for one appearance, so event renews it when the appearance changes.
 */
#include "ui/controls/checkBoxView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

checkBoxView::checkBoxView(QWidget* parent) : QWidget(parent)
{
    // The content comes first, because updateCheckBoxImage below needs the image view that
    // loadContent creates.
    m_containerView = loadContent();
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_containerView);
    m_tap = new TapGestureRecognizer(this);
    m_tap->addAction([this](GestureRecognizer&) { tapped(); });
    Accessibility::setRole(this, Accessibility::Role::CheckBox);
    // Called from the constructor, so this class's version runs even when a subclass overrides it.
    updateCheckBoxImage();
}

QWidget* checkBoxView::loadContent()
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("containerView"));
    m_checkBoxImage = new ImageView(container);
    m_checkBoxImage->setObjectName(QStringLiteral("checkBoxImage"));
    m_checkBoxImage->setFixedSize(24, 24);
    m_titleLabel = new Label(container);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Regular"), 16));
    m_titleLabel->setNumberOfLines(0);
    // Falls back to a default Color when the palette has no such colour.
    m_titleLabel->setTextColor(UIColor::onSurface().value_or(Color()));
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    row->addWidget(m_checkBoxImage);
    // The stretch of 1 gives the title the remaining width, while the image stays at its fixed 24
    // x 24.
    row->addWidget(m_titleLabel, 1);
    return container;
}

void checkBoxView::setIsSelected(bool selected)
{
    // Does not call the delegate, so a delegate can set the state from inside didTapCheckBox
    // without starting a loop.
    m_isSelected = selected;
    Accessibility::setChecked(this, selected);
    updateCheckBoxImage();
}

void checkBoxView::setLocalizedText(const QString& key)
{
    m_localizedText = key;
    // The key is kept for localizedText(), while the label gets the text looked up at this moment.
    m_titleLabel->setText(localized(key));
}

void checkBoxView::updateCheckBoxImage()
{
    const UserInterfaceStyle style = Appearance::styleOf(this);
    // A pale container colour made a ticked box look disabled, and the empty box all but vanished
    // on the sheet: the tick takes the accent, the empty box the secondary text colour.
    m_checkBoxImage->setImage(m_isSelected
                                  ? ControlStyle::tintedAsset(QStringLiteral("checkSelected"), UIColor::primary(), style)
                                  : ControlStyle::tintedAsset(QStringLiteral("checkIdle"), UIColor::onSurfaceVariant1(), style));
}

bool checkBoxView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Events can arrive while the widget is still being built, before the image view exists, hence
    // the null check. The base class's answer is returned unchanged.
    if (ControlStyle::isAppearanceEvent(event) && m_checkBoxImage) updateCheckBoxImage();
    return handled;
}

void checkBoxView::tapped()
{
    // Without a delegate a tap has no effect.
    if (auto* delegate = m_delegate.get()) delegate->didTapCheckBox(this);
}

} // namespace ornivel
