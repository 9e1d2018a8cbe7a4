/*
 * Keeps a title, an image and a title colour per state and draws those of the current state,
 * falling back to the normal ones. Size hints, painting and tooltips all start from currentTitle()
 * and currentImage(), so setters that may alter the size call updateGeometry() as well as
 * update(). Placement goes through the virtual imageRect() and titleRect(); visibleTitle()
 * measures the room that titleRect() leaves and decides whether the title is whole, elided or
 * dropped, and both the painting and the tooltip follow that answer.
 */
#include "platform/kit/views/Button.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageTint.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ornivel {

Button::Button(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

Button::Button(const QString& title, QWidget* parent) : Button(parent)
{
    setTitle(title);
}

// Tried in order: the button's own tooltip, the whole title if it is drawn shortened, nothing if
// the title is already readable or there is no image, and last the accessible name for a bare
// icon.
QString Button::effectiveToolTip() const
{
    if (!toolTip().isEmpty()) return toolTip();
    if (!currentTitle().isEmpty() && visibleTitle() != currentTitle()) return currentTitle();
    if (!currentTitle().isEmpty() || currentImage().isNull()) return {};
    return accessibleName();
}

bool Button::event(QEvent* event)
{
    // Only a button without its own tooltip is handled here; one that has it goes to the base
    // class, which shows it.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString tip = effectiveToolTip();
        auto* help = static_cast<QHelpEvent*>(event);
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QAbstractButton::event(event);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Ignoring the event lets it travel to the parent widget; the base class would use it to
        // move the focus.
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

// An entry set for the state wins even if it is empty, so an empty title set for Selected shows no
// title at all; only a state without an entry takes the normal value.
template <typename T>
T Button::valueFor(const QMap<ControlState, T>& values, ControlState state) const
{
    if (auto it = values.constFind(state); it != values.constEnd()) return *it;
    return values.value(ControlState::Normal);
}

void Button::setTitle(const QString& title, ControlState state)
{
    m_titles.insert(state, title);
    if (state == ControlState::Normal) setText(title); // keeps Qt's accessible text in step
    updateGeometry();
    update();
}

// Gives just what was set for this state, without the fallback to Normal that currentTitle()
// applies.
QString Button::title(ControlState state) const
{
    return m_titles.value(state);
}

void Button::setImage(const Image& image, ControlState state)
{
    m_images.insert(state, image);
    updateGeometry();
    update();
}

Image Button::image(ControlState state) const
{
    return m_images.value(state);
}

void Button::setTitleColor(const Color& color, ControlState state)
{
    m_titleColors.insert(state, color);
    update();
}

Color Button::titleColor(ControlState state) const
{
    return m_titleColors.value(state);
}

// The order decides when several hold: disabled beats pressed, and pressed beats selected. A
// selected button held down thus looks up the Highlighted entries, and without them the Normal
// ones.
ControlState Button::currentState() const
{
    if (!isEnabled()) return ControlState::Disabled;
    if (isDown()) return ControlState::Highlighted;
    if (m_selected) return ControlState::Selected;
    return ControlState::Normal;
}

QString Button::currentTitle() const
{
    return valueFor(m_titles, currentState());
}

Image Button::currentImage() const
{
    return valueFor(m_images, currentState());
}

Color Button::currentTitleColor() const
{
    return valueFor(m_titleColors, currentState());
}

void Button::setSelected(bool selected)
{
    // Returning here keeps the accessibility notice to real changes.
    if (selected == m_selected) return;
    m_selected = selected;
    Accessibility::selectionChanged(this);
    // The selected state may have a title or image of another size.
    updateGeometry();
    update();
}

void Button::setImageRenderingMode(ImageRenderingMode mode)
{
    m_rendering = mode;
    update();
}

void Button::setTintColor(const Color& color)
{
    m_tint = color;
    update();
}

void Button::setBackgroundColor(const Color& color)
{
    m_background = color;
    update();
}

void Button::setCornerRadius(double radius)
{
    m_radius = std::max(0.0, radius);
    update();
}

void Button::setBorder(double width, const Color& color)
{
    m_borderWidth = std::max(0.0, width);
    m_borderColor = color;
    update();
}

void Button::setContentInsets(const QMargins& insets)
{
    m_insets = insets;
    updateGeometry();
    update();
}

void Button::setImagePadding(int padding)
{
    m_imagePadding = std::max(0, padding);
    updateGeometry();
    update();
}

// Measures the current state's content. With a 20 by 20 image, a title 40.3 wide, the default
// padding of 6 and side insets of 8, the width is 20 + 41 + 6 + 16 = 83.
QSize Button::sizeHint() const
{
    const Image image = currentImage();
    const QString title = currentTitle();
    // Rounded up, so that the title always has its whole exact width; an image or a title that is
    // not there takes no room (an empty QSize is -1 wide).
    const QSize imageSize =
        image.isNull() ? QSize(0, 0) : QSize(int(std::ceil(image.size().width())), int(std::ceil(image.size().height())));
    const QSize textSize = title.isEmpty() ? QSize(0, 0)
                                           : QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(title))),
                                                   fontMetrics().height());
    int w = imageSize.width() + textSize.width() + (!image.isNull() && !title.isEmpty() ? m_imagePadding : 0);
    int h = std::max(imageSize.height(), textSize.height());
    return QSize(w + m_insets.left() + m_insets.right(), h + m_insets.top() + m_insets.bottom());
}

// Takes from the full hint what truncation can give up. In a button 83 wide with a 41 wide title
// and padding of 6, the image case saves 47 and leaves 36: the image and its insets.
QSize Button::minimumSizeHint() const
{
    QSize hint = sizeHint();
    const QString title = currentTitle();
    if (!m_titleTruncates || title.isEmpty()) return hint;
    // With an image the title may go altogether; without one a "…" stays.
    const QFontMetricsF metrics(font());
    const Image image = currentImage();
    // The same rounding up as sizeHint(), so that the image keeps its whole room.
    const int whole = int(std::ceil(metrics.horizontalAdvance(title)));
    const int saved = image.isNull() ? whole - int(std::ceil(metrics.horizontalAdvance(QStringLiteral("\u2026"))))
                                     : whole + m_imagePadding;
    // A title narrower than the "…" itself would give a negative saving and widen the minimum past
    // the full size.
    if (saved > 0) hint.setWidth(hint.width() - saved);
    return hint;
}

void Button::setTitleTruncates(bool truncates)
{
    if (truncates == m_titleTruncates) return;
    m_titleTruncates = truncates;
    if (truncates) {
        // A Minimum policy would keep the button at its whole size whatever its minimum.
        QSizePolicy policy = sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        setSizePolicy(policy);
    }
    updateGeometry();
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QRectF bounds(rect());
    if (m_background.isValid()) {
        QPainterPath path;
        path.addRoundedRect(bounds, m_radius, m_radius);
        painter.fillPath(path, m_background.resolved(this));
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // A stroke is centred on its path, so moving in by half its width keeps it inside the
        // bounds: width 2 and radius 8 are drawn at inset 1 with radius 7.
        const double inset = m_borderWidth / 2.0;
        painter.setPen(QPen(m_borderColor.resolved(this), m_borderWidth));
        painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), std::max(0.0, m_radius - inset),
                                std::max(0.0, m_radius - inset));
    }

    const Image image = currentImage();
    const QString title = currentTitle();
    const QRectF content = bounds.marginsRemoved(QMarginsF(m_insets));

    QColor tint = m_tint.isValid() ? m_tint.resolved(this) : palette().color(QPalette::Highlight);
    // The faded tint colours a template image and a title without a colour of its own; an original
    // image and an explicit title colour are not dimmed here.
    if (!isEnabled()) tint.setAlphaF(tint.alphaF() * 0.4);
    if (!image.isNull()) {
        QImage bitmap = image.oriented();
        if (m_rendering == ImageRenderingMode::Template) bitmap = ImageTint::tinted(bitmap, tint);
        QRectF at = imageRect(content);
        // A title squeezed out altogether leaves the image in the middle.
        if (!title.isEmpty() && m_titleTruncates && visibleTitle().isEmpty()) at.moveCenter(content.center());
        painter.drawImage(at, bitmap);
    }
    if (!title.isEmpty() && !visibleTitle().isEmpty()) {
        const Color color = currentTitleColor();
        QColor pen = color.isValid() ? color.resolved(this) : tint;
        // The pressed look fades only a title drawn in the tint; one with its own colour shows a
        // press through its Highlighted entry.
        if (!color.isValid() && isDown()) pen.setAlphaF(pen.alphaF() * 0.6);
        painter.setPen(pen);
        painter.setFont(font());
        const QRectF textRect = titleRect(content);
        // Left-aligned, so a title a fraction wider than its room may run on into the inset.
        const double width = std::max(textRect.width(), QFontMetricsF(font()).horizontalAdvance(title));
        painter.drawText(QRectF(textRect.left(), textRect.top(), width, textRect.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, visibleTitle());
    }
}

// Relies on titleRect() being worked out from the whole title; an override that called
// visibleTitle() would recurse without end.
QString Button::visibleTitle() const
{
    const QString title = currentTitle();
    if (title.isEmpty()) return title;
    const QRectF content = QRectF(rect()).marginsRemoved(QMarginsF(m_insets));
    // Measured to the content's right edge, not by the title rectangle's width. With content 100
    // wide, an image of 20, padding 6 and a title of 90, the title starts at 26 and has room for
    // 74, so it is elided.
    const double room = content.right() - titleRect(content).left();
    // Rounded sizes and centring leave the room a fraction short of the title's exact width;
    // eliding then would cut a title that plainly fits.
    constexpr double kTolerance = 1.0;
    if (QFontMetricsF(font()).horizontalAdvance(title) <= room + kTolerance) return title;
    // Room for no more than the "…" beside an image leaves the image alone.
    if (!currentImage().isNull() && room < fontMetrics().horizontalAdvance(title.left(1) + QStringLiteral("\u2026")))
        return {};
    return fontMetrics().elidedText(title, Qt::ElideRight, int(std::floor(room)));
}

namespace {
struct SideBySide {
    QRectF image;
    QRectF title;
};

// Centres image, gap and title as one group; the gap counts only when both are there. An absent
// part keeps its default, empty rectangle.
SideBySide sideBySide(const QRectF& content, const QSizeF& imageSize, double textWidth, double padding)
{
    const double gap = (!imageSize.isEmpty() && textWidth > 0) ? padding : 0;
    // Capped at the content width, so a group too wide starts at the left edge instead of spilling
    // out on both sides.
    const double total = std::min(content.width(), imageSize.width() + gap + textWidth);
    double x = content.center().x() - total / 2.0;
    SideBySide out;
    if (!imageSize.isEmpty()) {
        out.image = QRectF(x, content.center().y() - imageSize.height() / 2.0, imageSize.width(), imageSize.height());
        x += imageSize.width() + gap;
    }
    // The title alone gives up width: the image keeps its size, and the clamp stops at 0 when the
    // image has used up the row.
    if (textWidth > 0) out.title = QRectF(x, content.top(), std::clamp(content.right() - x, 0.0, textWidth), content.height());
    return out;
}
} // namespace

// Runs the same layout as titleRect(), so the two agree; a subclass that moves one must see that
// the other still fits beside it.
QRectF Button::imageRect(const QRectF& content) const
{
    const Image image = currentImage();
    const QString title = currentTitle();
    return sideBySide(content, image.isNull() ? QSizeF() : image.size(),
                      title.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(title), m_imagePadding)
        .image;
}

QRectF Button::titleRect(const QRectF& content) const
{
    const Image image = currentImage();
    const QString title = currentTitle();
    return sideBySide(content, image.isNull() ? QSizeF() : image.size(),
                      title.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(title), m_imagePadding)
        .title;
}

} // namespace ornivel
