/*
 * Styles an icon and a label once and places them by hand on each resize; the texts and images
 * come from the list's data source.
 */
#include "ui/tips/ListHeadingCell.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

ListHeadingCell::ListHeadingCell(QWidget* parent)
    : TableViewCell(parent)
    , m_icon(new ImageView(this))
    , m_name(new Label(this))
{
    setSelectionStyle(SelectionStyle::None);
    m_icon->setObjectName(QStringLiteral("listHeadingIcon"));
    m_icon->setContentMode(ContentMode::ScaleAspectFit);
    // Template rendering draws the image's shape in the tint colour, so the icon matches the name.
    m_icon->setRenderingMode(ImageRenderingMode::Template);
    m_icon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    m_name->setObjectName(QStringLiteral("listHeadingName"));
    m_name->setFont(Typography::font(FontFace::SemiBold, 16));
    m_name->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
}

void ListHeadingCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int side = int(kIconSide);
    // In a row 30 high the icon sits at y = 5. The name starts at 16 + 20 + 10 = 46, and its width
    // stops at 0 in a cell narrower than 62.
    m_icon->setGeometry(int(kPadding), (height() - side) / 2, side, side);
    const int x = int(kPadding + kIconSide + kGap);
    m_name->setGeometry(x, 0, qMax(0, width() - x - int(kPadding)), height());
}

} // namespace ornivel
