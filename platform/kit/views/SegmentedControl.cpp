/*
 * Paints a row of segments and keeps at most one selected, as an index into the list of titles.
 * Clicks and keys are turned into an index and meet in choose(), which updates the selection,
 * tells screen readers and then emits valueChanged; setSelectedSegmentIndex() does the same
 * without the signal. Painting and hit testing share segmentRect(), so a click lands on the
 * segment drawn there. Inserting or removing a segment adjusts the stored index to match.
 */
#include "platform/kit/views/SegmentedControl.h"

#include "platform/kit/base/SystemColors.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ornivel {

namespace {

// A segment reads as a control of its own: its check changes, and with the keys on the control
// the focus a screen reader follows is on the chosen segment, not on the row around it.
void tellSegment(SegmentedControl* control, int index, bool focus)
{
    // kNoSegment fails this check, so callers pass the old and new selection without asking
    // whether either exists.
    if (index < 0 || index >= control->numberOfSegments()) return;
    QAccessible::State changed;
    // This marks which flag changed, not its new value, so one event serves both the segment
    // losing the check and the one gaining it. Callers update m_selected first, so a reader asking
    // back finds the new state.
    changed.checked = true;
    QAccessibleStateChangeEvent state(control, changed);
    state.setChild(index);
    QAccessible::updateAccessibility(&state);
    if (!focus) return;
    QAccessibleEvent moved(control, QAccessible::Focus);
    moved.setChild(index);
    QAccessible::updateAccessibility(&moved);
}

} // namespace

SegmentedControl::SegmentedControl(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent) : SegmentedControl(parent)
{
    m_titles = titles;
}

void SegmentedControl::insertSegment(const QString& title, int index)
{
    index = std::clamp(index, 0, numberOfSegments());
    m_titles.insert(index, title);
    // With segment 1 selected, inserting at 0 or 1 makes it 2, still the same title. The clamped
    // index is at least 0, so -1 (none) stays.
    if (m_selected >= index) ++m_selected;
    updateGeometry();
    update();
}

void SegmentedControl::removeSegment(int index)
{
    if (index < 0 || index >= numberOfSegments()) return;
    m_titles.removeAt(index);
    if (m_selected == index) m_selected = kNoSegment;
    else if (m_selected > index) --m_selected;
    updateGeometry();
    update();
}

void SegmentedControl::setTitle(const QString& title, int index)
{
    if (index < 0 || index >= numberOfSegments()) return;
    m_titles[index] = title;
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    const int before = m_selected;
    m_selected = (index >= 0 && index < numberOfSegments()) ? index : kNoSegment;
    update();
    if (before == m_selected) return;
    tellSegment(this, before, false);
    tellSegment(this, m_selected, hasFocus());
}

void SegmentedControl::setSelectedSegmentTintColor(const Color& color)
{
    m_selectedTint = color;
    update();
}

void SegmentedControl::setBackgroundColor(const Color& color)
{
    m_background = color;
    update();
}

void SegmentedControl::setTitleColors(const Color& normal, const Color& selected)
{
    m_titleNormal = normal;
    m_titleSelected = selected;
    update();
}

QRect SegmentedControl::segmentRect(int index) const
{
    const int count = numberOfSegments();
    if (count <= 0 || index < 0 || index >= count) return {};
    // Both edges come from the same formula, so rounding leaves no gap or overlap: a width of 100
    // with three segments gives edges 0, 33, 66 and 100.
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, height());
}

int SegmentedControl::segmentAt(const QPoint& point) const
{
    for (int i = 0; i < numberOfSegments(); ++i)
        if (segmentRect(i).contains(point)) return i;
    return kNoSegment;
}

QSize SegmentedControl::sizeHint() const
{
    int widest = 0;
    for (const QString& t : m_titles) widest = std::max(widest, fontMetrics().horizontalAdvance(t));
    return QSize(std::max(1, numberOfSegments()) * (widest + 24), 32);
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QColor background = m_background.isValid() ? m_background.resolved(this) : SystemColors::segmentedBackground().resolved(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRect r = segmentRect(i);
        const bool selected = i == m_selected;
        if (selected) {
            painter.setBrush(m_selectedTint.isValid() ? m_selectedTint.resolved(this) : SystemColors::segmentedSelection().resolved(this));
            painter.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 6, 6);
        }
        const Color& titleColor = selected ? m_titleSelected : m_titleNormal;
        painter.setPen(titleColor.isValid() ? titleColor.resolved(this) : palette().color(QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter, fontMetrics().elidedText(m_titles[i], Qt::ElideRight, r.width() - 8));
        // Drops the title's pen, which would otherwise outline the selection box if the next
        // segment is the selected one.
        painter.setPen(Qt::NoPen);
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    choose(segmentAt(event->position().toPoint()));
}

void SegmentedControl::choose(int index)
{
    // A release outside the row arrives here as kNoSegment and is dropped, as is an arrow key
    // already at its end.
    if (index < 0 || index >= numberOfSegments() || index == m_selected) return;
    const int before = m_selected;
    m_selected = index;
    update();
    tellSegment(this, before, false);
    tellSegment(this, index, hasFocus());
    emit valueChanged(index);
}

void SegmentedControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Qt tells of the row's focus only once this event has been handled; a reader keeps the last
    // focus it is told of, so the chosen segment's is told after that, from the event loop.
    QMetaObject::invokeMethod(this, [this] {
        // The focus may have moved on before this queued call runs, so it is asked again; the
        // selection is also read only now.
        if (hasFocus()) tellSegment(this, m_selected, true);
    }, Qt::QueuedConnection);
}

void SegmentedControl::keyPressEvent(QKeyEvent* event)
{
    const int count = numberOfSegments();
    // Arrows and Enter on the number pad carry KeypadModifier, so it alone is let through.
    // Combinations with Shift, Ctrl or Alt go to the base class.
    if (!isEnabled() || count == 0 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    const int current = m_selected;
    // With nothing selected either arrow starts at segment 0; otherwise the step stops at the ends
    // without wrapping.
    auto beside = [&](int step) { return current == kNoSegment ? 0 : std::clamp(current + step, 0, count - 1); };
    switch (event->key()) {
    case Qt::Key_Left:
        choose(beside(-1));
        break;
    case Qt::Key_Right:
        choose(beside(1));
        break;
    case Qt::Key_Home:
        choose(0);
        break;
    case Qt::Key_End:
        choose(count - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Wraps round: of three segments, 2 leads to 0, and none (-1) also leads to 0.
        choose((current + 1) % count);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

} // namespace ornivel
