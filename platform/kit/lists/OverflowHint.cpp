#include "platform/kit/lists/OverflowHint.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ScrollModel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ornivel {

void OverflowHint::attach(CollectionView* strip)
{
    if (!strip || strip->findChild<OverflowHint*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new OverflowHint(strip, false);
    new OverflowHint(strip, true);
}

OverflowHint::OverflowHint(CollectionView* strip, bool trailing) : QWidget(strip), m_strip(strip), m_trailing(trailing)
{
    setObjectName(trailing ? QStringLiteral("overflowHintTrailing") : QStringLiteral("overflowHintLeading"));
    setFixedSize(kDiameter, kDiameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus); // the strip's own items are the keyboard's stops
    strip->installEventFilter(this);
    connect(&strip->scrollModel(), &ScrollModel::offsetChanged, this, &OverflowHint::update_);
    connect(strip, &CollectionView::contentSizeChanged, this, &OverflowHint::update_);
    update_();
}

void OverflowHint::update_()
{
    if (!m_strip) return;
    const double offset = m_strip->contentOffset().x();
    // The room this arrow's own gutter takes counts as visible: what lies under it would show
    // once the arrow went.
    const double room = m_strip->viewport()->width() + (m_trailing ? m_strip->viewportMargins().right() : 0);
    const double content = m_strip->contentSize().width();
    const bool beyond = m_trailing ? offset + room < content - 1 : offset > 1;
    m_wanted = beyond && m_strip->width() > 2 * kGutter + kDiameter;
    reserveGutters();
    if (!m_strip) return;
    setVisible(m_wanted);
    const int x = m_trailing ? m_strip->width() - kDiameter - 2 : 2;
    const QRect area = m_strip->viewport()->geometry();
    move(x, area.top() + (area.height() - kDiameter) / 2);
    raise();
    QWidget::update();
}

void OverflowHint::reserveGutters()
{
    // The visible area narrows by the arrows shown; the resize lays the strip out again, which
    // may ask both arrows again.
    int leading = 0, trailing = 0;
    for (auto* hint : m_strip->findChildren<OverflowHint*>(QString(), Qt::FindDirectChildrenOnly))
        (hint->m_trailing ? trailing : leading) = hint->m_wanted ? kGutter : 0;
    const QMargins wanted(leading, 0, trailing, 0);
    if (m_strip->viewportMargins() != wanted) m_strip->setViewportMargins(wanted);
}

void OverflowHint::scrollOn()
{
    if (!m_strip) return;
    const double room = m_strip->viewport()->width();
    const double content = m_strip->contentSize().width();
    const double whole = m_strip->width();
    double x = m_strip->contentOffset().x() + (m_trailing ? 1 : -1) * room * 0.8;
    // Where the rest would fit between both arrows, go to the very edge: its arrow goes then and
    // the visible area widens by the gutter.
    if (m_trailing && x + whole - 2 * kGutter >= content) x = content - (whole - kGutter);
    if (!m_trailing && x <= kGutter) x = 0;
    x = std::clamp(x, 0.0, std::max(0.0, content - (whole - kGutter)));
    m_strip->setContentOffset(QPointF(x, m_strip->contentOffset().y()), true);
}

void OverflowHint::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) scrollOn();
}

bool OverflowHint::eventFilter(QObject* watched, QEvent* event)
{
    // The strip is the parent; compared as a plain widget, since the filter also sees the events
    // of the strip's own destruction, when it is no longer a CollectionView.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == parentWidget()) update_();
    return QWidget::eventFilter(watched, event);
}

void OverflowHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    QColor ring = text;
    ring.setAlphaF(0.25);
    painter.setPen(QPen(ring, 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // A chevron pointing where more lies.
    const QPointF c = QRectF(rect()).center();
    const double s = kDiameter * 0.14;
    const double d = m_trailing ? 1 : -1;
    QPainterPath chevron;
    chevron.moveTo(c.x() - d * s * 0.6, c.y() - s * 1.2);
    chevron.lineTo(c.x() + d * s * 0.6, c.y());
    chevron.lineTo(c.x() - d * s * 0.6, c.y() + s * 1.2);
    painter.setPen(QPen(text, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

} // namespace ornivel
