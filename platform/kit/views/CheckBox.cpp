/*
 * Draws a box with a tick, or the pictures given, at the left and the title after it. The base
 * class keeps the checked state; its clicked() signal is passed on as valueChanged(), which
 * setChecked() therefore does not trigger. The size hint and the painting share the box size and
 * gap.
 */
#include "platform/kit/views/CheckBox.h"

#include <QPainter>
#include <QPainterPath>

namespace ornivel {

namespace {
constexpr int kBox = 20;
constexpr int kGap = 8;
} // namespace

CheckBox::CheckBox(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) { emit valueChanged(checked); });
}

CheckBox::CheckBox(const QString& title, QWidget* parent) : CheckBox(parent)
{
    setText(title);
}

// Blocks the base class's toggled() as well, which a plain setChecked() would still emit on a
// change.
void CheckBox::setCheckedSilently(bool checked)
{
    const QSignalBlocker block(this);
    setChecked(checked);
    update();
}

void CheckBox::setImages(const Image& unchecked, const Image& checked)
{
    m_unchecked = unchecked;
    m_checked = checked;
    updateGeometry();
    update();
}

void CheckBox::setTintColor(const Color& color)
{
    m_tint = color;
    update();
}

QSize CheckBox::sizeHint() const
{
    // The checked picture sets the size for both states, so toggling asks for no new layout.
    // Without pictures, a title 50 wide gives 20 + 8 + 50 = 78.
    const QSizeF box = !m_checked.isNull() ? m_checked.size() : QSizeF(kBox, kBox);
    const int textWidth = text().isEmpty() ? 0 : kGap + fontMetrics().horizontalAdvance(text());
    return QSize(int(box.width()) + textWidth, std::max(int(box.height()), fontMetrics().height()));
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Chosen per state: if only one picture was given, the other state falls back to the drawn
    // box.
    const Image image = isChecked() ? m_checked : m_unchecked;
    QSizeF boxSize = !image.isNull() ? image.size() : QSizeF(kBox, kBox);
    const QRectF box(0, (height() - boxSize.height()) / 2.0, boxSize.width(), boxSize.height());
    const QColor tint = m_tint.isValid() ? m_tint.resolved(this) : palette().color(QPalette::Highlight);
    if (!image.isNull()) {
        painter.drawImage(box, image.oriented());
    } else {
        painter.setPen(QPen(isChecked() ? tint : palette().color(QPalette::Mid), 1.5));
        painter.setBrush(isChecked() ? tint : Qt::transparent);
        // Moved in by 1 so that the 1.5 wide outline stays within the box.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
        if (isChecked()) {
            QPainterPath tick;
            // The tick's points are fractions of the box: in one of 20 by 20 they fall at (5,
            // 10.4), (8.6, 14) and (15.2, 6.4) from its corner.
            tick.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
            tick.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(box.right() + kGap, 0, width() - box.right() - kGap, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

} // namespace ornivel
