/*
 * Shows an optional picture before the text by reserving a left text margin and placing a child
 * view in it. Changes of picture or colour go through updateView(), which rebuilds that child;
 * changes of padding or size need only layoutRects(). The rectangle methods compute from the given
 * bounds and the presence of the left view, so the child must be settled before layout.
 */
#include "ui/controls/DesignableUITextField.h"

#include "platform/kit/views/ImageView.h"

#include <QResizeEvent>

namespace ornivel {

DesignableUITextField::DesignableUITextField(QWidget* parent) : TextField(parent) {}

void DesignableUITextField::setLeftImage(const std::optional<Image>& image)
{
    m_leftImage = image;
    updateView();
}

void DesignableUITextField::setLeftPadding(double padding)
{
    m_leftPadding = padding;
    layoutRects();
}

void DesignableUITextField::setColor(const Color& color)
{
    m_color = color;
    updateView();
}

QRectF DesignableUITextField::textRect(const QRectF& bounds) const
{
    const double left = m_leftView ? kLeftViewWidth : 0;
    // With bounds 300 wide from 0, a left view and a padding of 10, the text starts at 60 and is
    // 250 wide. The lower limit of 0 keeps very narrow bounds from giving a negative width.
    return QRectF(bounds.x() + left + m_leftPadding, bounds.y(), std::max(0.0, bounds.width() - left), bounds.height());
}

QRectF DesignableUITextField::editingRect(const QRectF& bounds) const
{
    return textRect(bounds);
}

QRectF DesignableUITextField::leftViewRect(const QRectF& bounds) const
{
    if (!m_leftView) return {};
    // Centred vertically: in bounds 44 high from 0, the top is 22 - 10 = 12.
    return QRectF(bounds.x() + m_leftPadding, bounds.center().y() - kLeftViewHeight / 2.0, kLeftViewWidth, kLeftViewHeight);
}

void DesignableUITextField::updateView()
{
    // Fixes the direction so that the text margin and the picture stay on the left in
    // right-to-left languages too.
    setLayoutDirection(Qt::LeftToRight);
    if (m_leftImage && !m_leftImage->isNull()) {
        // The old view is replaced at each update, so a pointer got from leftView() must not be
        // kept across one.
        delete m_leftView;
        m_leftView = new ImageView(*m_leftImage, this);
        m_leftView->setObjectName(QStringLiteral("leftView"));
        m_leftView->setContentMode(ContentMode::ScaleAspectFit);
        m_leftView->setTintColor(m_color);
        // A child made after its parent is shown stays hidden until it is shown itself.
        m_leftView->show();
    } else {
        delete m_leftView;
        // The rectangle methods test this pointer to decide whether to reserve the 50 for the
        // picture.
        m_leftView = nullptr;
    }
    setPlaceholderColor(m_color);
    layoutRects();
}

// The text's left margin keeps it clear of the left view and the padding; the width stays.
void DesignableUITextField::layoutRects()
{
    const QRectF bounds(rect());
    // Only the left offset is used, cut to whole pixels: 60.5 becomes 60.
    setTextMargins(int(textRect(bounds).left() - bounds.left()), 0, 0, 0);
    if (m_leftView) m_leftView->setGeometry(leftViewRect(bounds).toRect());
}

void DesignableUITextField::resizeEvent(QResizeEvent* event)
{
    TextField::resizeEvent(event);
    layoutRects();
}

} // namespace ornivel
