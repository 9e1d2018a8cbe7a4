/*
 * Draws one tile of the picker's grid and gives it an accessible name. The owner sets the place
 * first and then configures, since the name is built from the place during configure. Painting
 * works from the stored state alone, in layers: neutral tile, picture, white wash, ring and badge.
 */
#include "ui/photolab/PhotoPickerCell.h"

#include "platform/kit/base/Accessibility.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QPainter>
#include <QPainterPath>

namespace ornivel {

PhotoPickerCell::PhotoPickerCell(QWidget* parent) : CollectionViewCell(parent) {}

void PhotoPickerCell::setPlace(int index, int count)
{
    m_index = index;
    m_count = count;
}

void PhotoPickerCell::configure(const QImage& thumbnail, int number, bool dimmed)
{
    m_thumbnail = thumbnail;
    m_number = number;
    m_dimmed = dimmed;
    // A chosen picture is named by its number, others by their place: index 0 of 12 reads "Picture
    // 1 of 12".
    if (number > 0) setAccessibleName(tr("Chosen picture %1").arg(number));
    else if (m_count > 0) setAccessibleName(tr("Picture %1 of %2").arg(m_index + 1).arg(m_count));
    else setAccessibleName(tr("Picture"));
    // The number drawn on a chosen picture reads as its selection.
    Accessibility::setSelected(this, number > 0);
    update();
}

void PhotoPickerCell::prepareForReuse()
{
    m_thumbnail = {};
    m_number = 0;
    m_dimmed = false;
    Accessibility::setSelected(this, false);
}

void PhotoPickerCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    painter.fillRect(bounds, UIColor::orNeutral(UIColor::surfaceContainerHigh()).resolved(this));
    if (!m_thumbnail.isNull()) {
        // Aspect fill: the middle of the picture, cut to the cell.
        const QSizeF source = m_thumbnail.size();
        // The larger ratio makes both sides cover the cell. A 200x100 picture in a 100x100 cell
        // gives max(0.5, 1) = 1, so 100x100 of it shows, cut from x = 50.
        const double factor = std::max(bounds.width() / source.width(), bounds.height() / source.height());
        const QSizeF shown(bounds.width() / factor, bounds.height() / factor);
        const QRectF cut((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(), shown.height());
        painter.drawImage(bounds, m_thumbnail, cut);
    }
    // A chosen picture gets the lighter wash even when it is also dimmed.
    if (m_dimmed || m_number > 0) painter.fillRect(bounds, QColor(255, 255, 255, m_number > 0 ? 60 : 110));
    if (m_number > 0) {
        const QColor accent = UIColor::orNeutral(UIColor::primary()).resolved(this);
        painter.setPen(QPen(accent, 3));
        // The pen is 3 wide and centred on the outline, so an inset of half that keeps the whole
        // ring inside the cell.
        painter.drawRect(bounds.adjusted(1.5, 1.5, -1.5, -1.5));
        const QRectF badge(bounds.right() - 28, bounds.top() + 6, 22, 22);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(accent);
        painter.drawEllipse(badge);
        painter.setPen(UIColor::orNeutral(UIColor::onPrimary()).resolved(this));
        painter.setFont(Typography::font(FontFace::SemiBold, 12));
        painter.drawText(badge, Qt::AlignCenter, QString::number(m_number));
    }
}

} // namespace ornivel
