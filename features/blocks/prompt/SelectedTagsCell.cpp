/*
 * Draws one keyword as a rounded chip that switches between a filled look with a cross and an
 * outlined look without one. The constructor ends in the filled look and prepareForReuse() returns
 * to it, so a list that wants outlined chips has to apply that style again after a cell is reused.
 * A tap on the cross goes to the delegate with the index the list has put in the cell. The size is
 * worked out from the name alone, so no cell is needed for it.
 */
#include "features/blocks/prompt/SelectedTagsCell.h"

#include "features/blocks/prompt/SelectedTagCellDelegate.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"
#include "platform/kit/base/AccessibleName.h"
#include "platform/kit/base/Localizable.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QHBoxLayout>

namespace ornivel {

namespace {

// Half of this is the corner radius, 18, which makes the chip's ends half circles.
constexpr int kHeight = 36;
constexpr int kLeading = 15;
constexpr int kCross = 20;
constexpr int kGap = 4;

// Shared by the label and size(), so the width is measured in the font that is drawn.
QFont chipFont()
{
    return Typography::font(FontFace::Medium, 14);
}

} // namespace

SelectedTagsCell::SelectedTagsCell(QWidget* parent) : CollectionViewCell(parent)
{
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    m_backView = new QWidget(this);
    m_backView->setObjectName(QStringLiteral("backView"));
    pin->addWidget(m_backView);
    auto* row = new QHBoxLayout(m_backView);
    row->setContentsMargins(kLeading, 0, m_trailing, 0);
    row->setSpacing(kGap);
    m_nameLabel = new Label(m_backView);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(chipFont());
    m_nameLabel->setTextFormat(Qt::PlainText); // remote text
    // The chip is sized from the name; the label takes what is left, so the cross is never squeezed.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_nameLabel, 1);
    m_crossBtn = new Button(m_backView);
    m_crossBtn->setObjectName(QStringLiteral("crossBtn"));
    m_crossBtn->setImage(ImageAssets::named(QStringLiteral("tagRemove")));
    // Template rendering lets the tint set by the chip style colour the cross.
    m_crossBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_crossBtn->setContentInsets(QMargins(2, 2, 2, 2));
    m_crossBtn->setFixedSize(kCross, kCross);
    m_crossBtn->setCursor(Qt::PointingHandCursor);
    m_crossBtn->setFocusPolicy(Qt::NoFocus);
    m_crossBtn->setAccessibleName(QStringLiteral("Remove"));
    row->addWidget(m_crossBtn);
    connect(m_crossBtn, &Button::clicked, this, [this] { removeTapped(); });
    ViewStyling::setRoundRadius(m_backView, kHeight / 2.0);
    applyChipStyle();
}

void SelectedTagsCell::setName(const QString& name)
{
    m_nameLabel->setText(name);
    m_crossBtn->setAccessibleName(AccessibleName::ofAction(localized(QStringLiteral("Remove")), name));
}

// A name 60 wide takes 60 + 15 + (4 + 20 + 8) + 4 = 111 with the cross and 60 + 15 + 15 + 4 = 94
// without. The text width is rounded up so that a fraction of a pixel is not cut off. A name 300
// wide would come to 351 with the cross and is held at 340, which leaves the label less room than
// its text.
QSizeF SelectedTagsCell::size(const QString& name, bool withCross)
{
    const double text = std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(name));
    const double trailing = withCross ? kGap + kCross + 8 : 15;
    return {std::min(text + kLeading + trailing + 4, 340.0), double(kHeight)};
}

void SelectedTagsCell::setBackground(const std::optional<Color>& color)
{
    // No colour becomes a default Color, which replaces the fill of an earlier style.
    LayerHost::of(m_backView).backLayer().setBackgroundColor(color ? *color : Color());
}

void SelectedTagsCell::removeTapped()
{
    // Both are empty after prepareForReuse(), so a tap before the cell is bound again reports
    // nothing.
    if (index && delegate) delegate->didTapRemove(*index);
}

void SelectedTagsCell::applyChipStyle()
{
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_crossBtn->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    m_crossBtn->show();
    // One step above the sheet: the low container colour is the sheet's own in dark appearance.
    setBackground(UIColor::surfaceContainerHigh());
    ViewStyling::setBorderWidth(m_backView, 0);
    // The same 8 that size() adds after the cross; the two have to change together or the name
    // gets too little or too much room.
    m_trailing = 8;
    m_backView->layout()->setContentsMargins(kLeading, 0, m_trailing, 0);
}

void SelectedTagsCell::applyPickerStyle()
{
    // Without a cross the right padding equals the left one, as size() reckons when withCross is
    // false.
    m_trailing = 15;
    m_backView->layout()->setContentsMargins(kLeading, 0, m_trailing, 0);
    m_crossBtn->hide();
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    applyOutlineStyle();
}

// Sets the border's width but not its colour, which comes from applySelectedStyle() or
// applyUnselectedStyle().
void SelectedTagsCell::applyOutlineStyle()
{
    ViewStyling::setBorderWidth(m_backView, 2);
    setBackground(std::nullopt);
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
}

// The fill is not touched here, unlike in applyUnselectedStyle(), so a chip that was filled has to
// be given the outlined look first.
void SelectedTagsCell::applySelectedStyle()
{
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    ViewStyling::setBorderWidth(m_backView, 2);
    ViewStyling::setBorderColor(m_backView, UIColor::outlineActive());
    isCellSelected = true;
}

void SelectedTagsCell::applyUnselectedStyle()
{
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    setBackground(std::nullopt);
    ViewStyling::setBorderWidth(m_backView, 2);
    ViewStyling::setBorderColor(m_backView, UIColor::outlineNonActive());
    isCellSelected = false;
}

void SelectedTagsCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    delegate = nullptr;
    index.reset();
    applyChipStyle();
}

bool SelectedTagsCell::event(QEvent* event)
{
    // The base class goes first and its result is returned unchanged. A filled chip has a border
    // width of 0 and is passed over below.
    const bool handled = CollectionViewCell::event(event);
    // On a change of appearance the border follows the chosen state again.
    if (event->type() == Appearance::traitChangeEventType() && ViewStyling::borderWidth(m_backView) > 0)
        ViewStyling::setBorderColor(m_backView, isCellSelected ? UIColor::outlineActive() : UIColor::outlineNonActive());
    return handled;
}

} // namespace ornivel
