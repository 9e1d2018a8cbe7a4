/*
 * Each setter stores its value and emits changed() without comparing it with the old one, so a bar
 * showing the item repaints even for an equal value, and once per setter called.
 */
#include "platform/kit/controllers/TabBarItem.h"

namespace ornivel {

void TabBarItem::setTitle(const QString& title)
{
    m_title = title;
    emit changed();
}

void TabBarItem::setImage(const Image& image)
{
    m_image = image;
    emit changed();
}

void TabBarItem::setSelectedImage(const Image& image)
{
    m_selectedImage = image;
    emit changed();
}

void TabBarItem::setRenderingMode(RenderingMode mode)
{
    m_mode = mode;
    emit changed();
}

void TabBarItem::setImageInsets(const QMargins& insets)
{
    m_insets = insets;
    emit changed();
}

void TabBarItem::setAccessibilityLabel(const QString& label)
{
    m_accessibilityLabel = label;
    emit changed();
}

} // namespace ornivel
