/*
 * Holds the content and action of one bar item, runs the action while enabled, and emits changed
 * when the enabled state flips.
 */
#include "platform/kit/controllers/BarButtonItem.h"

namespace ornivel {

BarButtonItem::BarButtonItem(QWidget* customView) : m_customView(customView) {}

BarButtonItem::BarButtonItem(const QString& title, std::function<void()> action) : m_title(title), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(const Image& image, std::function<void()> action) : m_image(image), m_action(std::move(action)) {}

BarButtonItem::~BarButtonItem()
{
    // The QPointer reads null if the view was already destroyed with its parent widget, and
    // deleting null does nothing.
    delete m_customView.data();
}

void BarButtonItem::trigger()
{
    if (m_enabled && m_action) m_action();
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (m_customView) m_customView->setEnabled(enabled);
    emit changed();
}

} // namespace ornivel
