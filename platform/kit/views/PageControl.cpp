/*
 * Draws a centred row of dots, one per page, and turns a left click into a step to the
 * neighbouring page. The setters and the click keep the current page within the page count, and
 * painting relies on that to pick the highlighted dot. Dot positions come from dotRect() on each
 * paint, so they follow the widget's size.
 */
#include "platform/kit/views/PageControl.h"
#include "platform/kit/base/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace ornivel {

PageControl::PageControl(QWidget* parent) : QWidget(parent) {}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // Going from 5 pages to 3 while on page 4 moves to page 2, without a signal. The inner max
    // keeps the upper bound at 0 when there are no pages.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSingle = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const Color& color)
{
    m_dotTint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& color)
{
    m_currentTint = color;
    update();
}

QRectF PageControl::dotRect(int page) const
{
    if (page < 0 || page >= m_pages) return {};
    // Three dots take 3 * 7 + 2 * 9 = 39; in a width of 100 the row starts at 30.5 and page 1 at
    // 46.5.
    const double total = m_pages * kDotDiameter + (m_pages - 1) * kDotSpacing;
    const double left = (width() - total) / 2.0 + page * (kDotDiameter + kDotSpacing);
    return QRectF(left, (height() - kDotDiameter) / 2.0, kDotDiameter, kDotDiameter);
}

QSize PageControl::sizeHint() const
{
    return QSize(int(m_pages * kDotDiameter + std::max(0, m_pages - 1) * kDotSpacing) + 16, 26);
}

void PageControl::paintEvent(QPaintEvent*)
{
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSingle)) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor dot = m_dotTint.isValid() ? m_dotTint.resolved(this) : SystemColors::pageIndicator().resolved(this);
    const QColor current = m_currentTint.isValid() ? m_currentTint.resolved(this) : palette().color(QPalette::WindowText);
    for (int i = 0; i < m_pages; ++i) {
        painter.setBrush(i == m_current ? current : dot);
        painter.drawEllipse(dotRect(i));
    }
}

void PageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled() || m_pages == 0) return;
    const int page = event->position().x() >= width() / 2.0 ? m_current + 1 : m_current - 1;
    // A step past either end is dropped: it neither wraps round nor emits.
    if (page < 0 || page >= m_pages) return;
    m_current = page;
    update();
    emit valueChanged(page);
}

} // namespace ornivel
