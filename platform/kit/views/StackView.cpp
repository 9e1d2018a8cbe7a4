/*
 * Lines its members up in a QBoxLayout whose order follows m_arranged. Changes to the axis,
 * alignment, distribution or membership by insertion update that state and then call rebuild(),
 * which puts the members into the layout afresh; spacing and margins go straight to the layout.
 */
#include "platform/kit/views/StackView.h"

namespace ornivel {

StackView::StackView(Axis axis, QWidget* parent)
    : QWidget(parent), m_axis(axis),
      m_layout(new QBoxLayout(axis == Axis::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void StackView::setAxis(Axis axis)
{
    m_axis = axis;
    m_layout->setDirection(axis == Axis::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Alignment is set per item and depends on the axis, so turning the layout alone would leave
    // the old side in force.
    rebuild();
}

int StackView::spacing() const
{
    return m_layout->spacing();
}

void StackView::setSpacing(int spacing)
{
    // QBoxLayout takes a negative spacing as a request for the style's default, hence the floor.
    m_layout->setSpacing(std::max(0, spacing));
}

void StackView::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    rebuild();
}

void StackView::setDistribution(Distribution distribution)
{
    m_distribution = distribution;
    rebuild();
}

QMargins StackView::layoutMargins() const
{
    return m_layout->contentsMargins();
}

void StackView::setLayoutMargins(const QMargins& margins)
{
    m_layout->setContentsMargins(margins);
}

Qt::Alignment StackView::crossAlignment() const
{
    const bool vertical = m_axis == Axis::Vertical;
    switch (m_alignment) {
    // An item without alignment flags fills its cell.
    case Alignment::Fill: return {};
    case Alignment::Leading: return vertical ? Qt::AlignLeft : Qt::AlignTop;
    case Alignment::Center: return vertical ? Qt::AlignHCenter : Qt::AlignVCenter;
    case Alignment::Trailing: return vertical ? Qt::AlignRight : Qt::AlignBottom;
    }
    return {};
}

void StackView::addArrangedSubview(QWidget* view)
{
    insertArrangedSubview(view, int(m_arranged.size()));
}

void StackView::insertArrangedSubview(QWidget* view, int index)
{
    if (!view) return;
    // A view already in the stack is moved, and index counts without it: in A, B, C, inserting A
    // at 2 gives B, C, A.
    m_arranged.removeAll(view);
    m_arranged.insert(std::clamp(index, 0, int(m_arranged.size())), view);
    rebuild();
}

void StackView::removeArrangedSubview(QWidget* view)
{
    if (!m_arranged.removeAll(view)) return;
    m_layout->removeWidget(view);
    // Leaving the layout does not hide a widget; it would stay visible at its last position.
    view->hide();
}

void StackView::rebuild()
{
    for (QWidget* w : m_arranged) m_layout->removeWidget(w);
    const int stretch = m_distribution == Distribution::FillEqually ? 1 : 0;
    for (QWidget* w : m_arranged) {
        if (m_distribution == Distribution::FillEqually) {
            QSizePolicy policy = w->sizePolicy();
            // Ignored disregards the size hint, so the equal stretch factors decide the lengths
            // instead of the contents.
            if (m_axis == Axis::Vertical) policy.setVerticalPolicy(QSizePolicy::Ignored);
            else policy.setHorizontalPolicy(QSizePolicy::Ignored);
            w->setSizePolicy(policy);
        }
        m_layout->addWidget(w, stretch, crossAlignment());
    }
}

} // namespace ornivel
