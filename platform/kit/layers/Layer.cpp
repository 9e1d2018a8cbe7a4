/*
 * Keeps a tree of painted rectangles, animates their properties and draws them with QPainter.
 * Setters write the model members and call setNeedsDisplay(), which climbs to the handler on the
 * root. An animation leaves the model alone: its progress callback stores a current value, and
 * drawing reads the animatable properties through presentationValue(), which prefers a running
 * animation, then a value kept from an ended one, then the model. render() paints straight to the
 * painter or, for a shadow, a mask or partial opacity, through an offscreen image; both ways share
 * renderContents(), which recurses into the sublayers.
 */
#include "platform/kit/layers/Layer.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/ShadowBlur.h"

#include <QObject>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace ornivel {

// State of one added animation. current stays empty until the first progress call, so during a
// delay presentationValue() passes over this entry. The callbacks hold it weakly, so taking it out
// of m_animations is enough to make them do nothing.
struct Layer::Running {
    LayerAnimation animation;
    LayerValue start;
    LayerValue end;
    std::optional<LayerValue> current;
    Animation::Id id = 0;
    int cycles = 0;
};

Layer::Layer() : m_lifetime(std::make_unique<QObject>()) {}

Layer::~Layer()
{
    // Sublayers are shared and may outlive this layer; their raw back pointers must not dangle.
    for (const auto& sub : std::as_const(m_sublayers)) sub->m_superlayer = nullptr;
}

// --- tree -------------------------------------------------------------------------------------

void Layer::addSublayer(std::shared_ptr<Layer> layer)
{
    // Re-adding a layer that is already here passes an index one too high once it has been taken
    // out: with three sublayers 3 goes in, two are left, and insertSublayer() clamps it to 2,
    // still the end.
    insertSublayer(std::move(layer), int(m_sublayers.size()));
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, int index)
{
    if (!layer || layer.get() == this) return;
    const std::shared_ptr<Layer> keep = layer;
    // Must come before m_superlayer is set, since it clears that pointer. It also keeps a layer in
    // one list at a time. The index therefore counts positions after the removal: moving A to 2 in
    // A, B, C gives B, C, A.
    layer->removeFromSuperlayer();
    layer->m_superlayer = this;
    m_sublayers.insert(std::clamp(index, 0, int(m_sublayers.size())), layer);
    setNeedsDisplay();
}

void Layer::removeFromSuperlayer()
{
    Layer* parent = m_superlayer;
    if (!parent) return;
    // Cleared before the list is touched: the parent's entry may be the last owner, so this layer
    // can be destroyed inside removeIf(). After that only the local parent pointer is used.
    m_superlayer = nullptr;
    parent->m_sublayers.removeIf([this](const std::shared_ptr<Layer>& l) { return l.get() == this; });
    parent->setNeedsDisplay();
}

void Layer::setNeedsDisplay()
{
    // Only the root's handler is asked, so one set on a layer that has a superlayer stays silent,
    // and a tree without a handler changes without a repaint request.
    const Layer* root = this;
    while (root->m_superlayer) root = root->m_superlayer;
    if (root->m_displayHandler) root->m_displayHandler();
}

// --- properties -------------------------------------------------------------------------------

void Layer::setFrame(const QRectF& frame)
{
    m_frame = frame;
    // A kept position would go on hiding the new frame in presentationValue(). A position
    // animation still running is not stopped and goes on showing its own value.
    m_kept.remove(int(LayerProperty::Position));
    setNeedsDisplay();
}

void Layer::setPosition(const QPointF& position)
{
    QRectF f = m_frame;
    f.moveCenter(position);
    setFrame(f);
}

// Each generated setter drops the value kept for its property, or the newly set one would not
// show.
#define ORNIVEL_LAYER_SETTER(Name, member, Type, property)                                                                   \
    void Layer::Name(Type value)                                                                                           \
    {                                                                                                                      \
        member = value;                                                                                                    \
        m_kept.remove(int(property));                                                                                      \
        setNeedsDisplay();                                                                                                 \
    }

ORNIVEL_LAYER_SETTER(setBackgroundColor, m_background, const Color&, LayerProperty::BackgroundColor)
ORNIVEL_LAYER_SETTER(setBorderColor, m_borderColor, const Color&, LayerProperty::BorderColor)
ORNIVEL_LAYER_SETTER(setBorderWidth, m_borderWidth, double, LayerProperty::BorderWidth)
ORNIVEL_LAYER_SETTER(setOpacity, m_opacity, double, LayerProperty::Opacity)
ORNIVEL_LAYER_SETTER(setRotation, m_rotation, double, LayerProperty::Rotation)
ORNIVEL_LAYER_SETTER(setScale, m_scale, double, LayerProperty::Scale)
ORNIVEL_LAYER_SETTER(setShadowOpacity, m_shadowOpacity, double, LayerProperty::ShadowOpacity)
ORNIVEL_LAYER_SETTER(setCornerRadii, m_radii, const CornerRadii&, LayerProperty::CornerRadius)
#undef ORNIVEL_LAYER_SETTER

void Layer::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    setNeedsDisplay();
}

void Layer::setHidden(bool hidden)
{
    m_hidden = hidden;
    setNeedsDisplay();
}

void Layer::setShadowColor(const Color& color)
{
    m_shadowColor = color;
    setNeedsDisplay();
}

void Layer::setShadowOffset(const QPointF& offset)
{
    m_shadowOffset = offset;
    setNeedsDisplay();
}

void Layer::setShadowRadius(double radius)
{
    m_shadowRadius = std::max(0.0, radius);
    setNeedsDisplay();
}

void Layer::setShadowPath(std::optional<QPainterPath> path)
{
    m_shadowPath = std::move(path);
    setNeedsDisplay();
}

void Layer::setContents(const Image& image)
{
    m_contents = image;
    setNeedsDisplay();
}

void Layer::setContentsGravity(ContentMode mode)
{
    m_gravity = mode;
    setNeedsDisplay();
}

void Layer::setMask(std::shared_ptr<Layer> mask)
{
    if (mask.get() == this) return;
    m_mask = std::move(mask);
    setNeedsDisplay();
}

// --- values -----------------------------------------------------------------------------------

LayerValue Layer::value(LayerProperty property) const
{
    // Subclasses answer first, so they can add properties or take over the ones below.
    if (auto own = ownValue(property)) return *own;
    const UserInterfaceStyle style = Appearance::resolve(UserInterfaceStyle::Unspecified);
    switch (property) {
    case LayerProperty::Opacity: return m_opacity;
    case LayerProperty::Position: return m_frame.center();
    // An unset colour reads as transparent rather than as an invalid QColor, so an animation from
    // or to it has a colour to blend with.
    case LayerProperty::BackgroundColor: return m_background.isValid() ? m_background.resolved(style) : QColor(Qt::transparent);
    case LayerProperty::BorderWidth: return m_borderWidth;
    case LayerProperty::BorderColor: return m_borderColor.isValid() ? m_borderColor.resolved(style) : QColor(Qt::transparent);
    // One number stands for four corners here; unequal radii are represented by the top left one.
    case LayerProperty::CornerRadius: return m_radii.topLeft;
    case LayerProperty::ShadowOpacity: return m_shadowOpacity;
    case LayerProperty::Rotation: return m_rotation;
    case LayerProperty::Scale: return m_scale;
    default: return 0.0;
    }
}

void Layer::setValue(LayerProperty property, const LayerValue& value)
{
    if (setOwnValue(property, value)) {
        m_kept.remove(int(property));
        setNeedsDisplay();
        return;
    }
    // A value of the wrong kind leaves its pointer null and is ignored, for example a QColor given
    // for Opacity.
    const double* number = std::get_if<double>(&value);
    const QColor* color = std::get_if<QColor>(&value);
    const QPointF* point = std::get_if<QPointF>(&value);
    switch (property) {
    case LayerProperty::Opacity: if (number) setOpacity(*number); break;
    case LayerProperty::Position: if (point) setPosition(*point); break;
    case LayerProperty::BackgroundColor: if (color) setBackgroundColor(*color); break;
    case LayerProperty::BorderWidth: if (number) setBorderWidth(*number); break;
    case LayerProperty::BorderColor: if (color) setBorderColor(*color); break;
    case LayerProperty::CornerRadius: if (number) setCornerRadius(*number); break;
    case LayerProperty::ShadowOpacity: if (number) setShadowOpacity(*number); break;
    case LayerProperty::Rotation: if (number) setRotation(*number); break;
    case LayerProperty::Scale: if (number) setScale(*number); break;
    default: break;
    }
}

void Layer::modelChanged(LayerProperty property)
{
    m_kept.remove(int(property));
    setNeedsDisplay();
}

std::optional<LayerValue> Layer::ownValue(LayerProperty) const
{
    return std::nullopt;
}

bool Layer::setOwnValue(LayerProperty, const LayerValue&)
{
    return false;
}

LayerValue Layer::presentationValue(LayerProperty property) const
{
    // The animation added last wins when several drive one property.
    for (auto key = m_animationOrder.crbegin(); key != m_animationOrder.crend(); ++key) {
        const Running& running = *m_animations.value(*key);
        if (running.animation.property == property && running.current) return *running.current;
    }
    // Reached when no animation of this property has produced a value yet, or none is running.
    const auto kept = m_kept.constFind(int(property));
    if (kept != m_kept.constEnd()) return *kept;
    return value(property);
}

double Layer::presentedNumber(LayerProperty property) const
{
    const LayerValue v = presentationValue(property);
    if (const double* d = std::get_if<double>(&v)) return *d;
    return 0;
}

// Gives the animated or kept colour if there is one, else the model resolved for the style being
// drawn. presentationValue() alone would not do, as value() resolves colours without knowing that
// style. An unset model gives an invalid colour, which callers test for.
QColor Layer::presentedColor(LayerProperty property, const Color& model, UserInterfaceStyle style) const
{
    bool overridden = m_kept.contains(int(property));
    for (const auto& running : m_animations) overridden = overridden || (running->animation.property == property && running->current);
    if (overridden) {
        const LayerValue v = presentationValue(property);
        if (const QColor* c = std::get_if<QColor>(&v)) return *c;
    }
    return model.isValid() ? model.resolved(style) : QColor();
}

// --- animations -------------------------------------------------------------------------------

void Layer::addAnimation(LayerAnimation animation, const QString& key)
{
    // The old animation ends first, with its completion called, so a missing start value below is
    // read without it.
    if (m_animations.contains(key)) finishAnimation(key, false);
    auto running = std::make_shared<Running>();
    running->start = animation.from ? *animation.from : presentationValue(animation.property);
    running->end = animation.to ? *animation.to : value(animation.property);
    // Written as a negation so that NaN, as well as zero and negative counts, becomes one cycle.
    if (!(animation.repeatCount > 0)) animation.repeatCount = 1;
    running->animation = std::move(animation);
    m_animations.insert(key, running);
    m_animationOrder.append(key);
    startCycle(key, true);
}

void Layer::startCycle(const QString& key, bool first)
{
    // This local reference keeps the entry, and the animation referred to below, alive until the
    // id is stored, even if a callback were to end the animation during run().
    const std::shared_ptr<Running> running = m_animations.value(key);
    if (!running) return;
    const std::weak_ptr<Running> weak = running;
    const LayerAnimation& a = running->animation;
    // An autoreversing cycle covers both ways, so it lasts twice the duration: 0.25 becomes 0.5.
    const double cycle = std::max(0.0, a.duration) * (a.autoreverses ? 2 : 1);
    running->id = Animation::run(
        cycle, first ? a.delay : 0, AnimationCurve::Linear,
        [this, weak](double p) {
            auto r = weak.lock();
            if (!r) return;
            double f = p;
            // Folds the cycle into there and back: p = 0.25 and p = 0.75 both give 0.5, and p = 1
            // gives 0, the start value. The curve is applied after folding, so it shapes each
            // half.
            if (r->animation.autoreverses) f = p < 0.5 ? p * 2 : (1 - p) * 2;
            r->current = r->animation.valueAt(easedProgress(r->animation.curve, f), r->start, r->end);
            setNeedsDisplay();
        },
        [this, key, weak](bool finished) {
            auto r = weak.lock();
            // A cancelled cycle was already dealt with by finishAnimation(), and a different entry
            // under the same key means this one was replaced; neither may start another cycle.
            // Otherwise cycles are counted whole, so a repeatCount of 2.5 runs three times.
            if (!r || !finished || m_animations.value(key) != r) return;
            ++r->cycles;
            // Animations off: one cycle, even for a repeat without end.
            if (Animation::areEnabled() && r->cycles < r->animation.repeatCount) startCycle(key, false);
            else finishAnimation(key, true);
        },
        m_lifetime.get());
}

void Layer::finishAnimation(const QString& key, bool finished)
{
    // Taken out before anything else, so late callbacks find no entry and the completion can add a
    // new animation under the same key.
    const std::shared_ptr<Running> running = m_animations.take(key);
    if (!running) return;
    m_animationOrder.removeOne(key);
    if (!finished && running->id) Animation::cancel(running->id);
    // Applies to cancelled animations too: the value shown at that moment stays until the property
    // is set or removeAllAnimations() clears it.
    if (!running->animation.removedOnCompletion && running->current) m_kept.insert(int(running->animation.property), *running->current);
    setNeedsDisplay();
    if (running->animation.completion) running->animation.completion(finished);
}

void Layer::removeAnimation(const QString& key)
{
    finishAnimation(key, false);
}

void Layer::removeAllAnimations()
{
    // A copy, because finishAnimation() removes keys from m_animationOrder during the loop. Kept
    // values are cleared afterwards, since finishing can add some.
    const QStringList keys = m_animationOrder;
    for (const QString& key : keys) finishAnimation(key, false);
    m_kept.clear();
    setNeedsDisplay();
}

// --- drawing ----------------------------------------------------------------------------------

void Layer::drawContent(QPainter&, UserInterfaceStyle) const {}

QRectF Layer::presentedFrame() const
{
    QRectF f = m_frame;
    const LayerValue position = presentationValue(LayerProperty::Position);
    if (const QPointF* p = std::get_if<QPointF>(&position)) f.moveCenter(*p);
    return f;
}

QTransform Layer::transform() const
{
    const QRectF frame = presentedFrame();
    // QTransform applies the last call first: a point moves to the centre's origin, is scaled,
    // rotated, moved back, then placed at the frame. With a 100 by 50 frame at (10, 20) and scale
    // 2, the corner (0, 0) lands at (-40, -5), while the centre stays at (60, 45).
    QTransform t;
    t.translate(frame.left(), frame.top());
    const double rotation = presentedNumber(LayerProperty::Rotation);
    const double scale = presentedNumber(LayerProperty::Scale);
    if (rotation != 0 || scale != 1) {
        const QPointF c(frame.width() / 2, frame.height() / 2);
        t.translate(c.x(), c.y());
        t.rotateRadians(rotation);
        t.scale(scale, scale);
        t.translate(-c.x(), -c.y());
    }
    return t;
}

bool Layer::hasShadow() const
{
    return presentedNumber(LayerProperty::ShadowOpacity) > 0 && m_shadowColor.isValid();
}

// The area, in own coordinates, that renderContents() may paint; render() sizes its offscreen
// image by it, so anything outside is lost. Sublayers are included through paintedRect(), unless
// clipping limits everything to the bounds.
QRectF Layer::contentBounds() const
{
    QRectF area = bounds().united(drawnRect());
    if (m_masksToBounds) return bounds();
    for (const auto& sub : m_sublayers)
        if (!sub->isHidden()) area = area.united(sub->paintedRect());
    return area;
}

QRectF Layer::paintedRect() const
{
    QRectF local = contentBounds();
    if (hasShadow()) {
        // With radius 3 the margin is 7. For a 100 by 50 layer and offset (0, -3) the result spans
        // (-7, -10) to (107, 54) before the transform.
        const double m = m_shadowRadius * 2 + 1;
        local = local.united(local.adjusted(-m, -m, m, m).translated(m_shadowOffset));
    }
    return transform().mapRect(local);
}

void Layer::renderContents(QPainter& painter, UserInterfaceStyle style) const
{
    const QRectF b = bounds();
    CornerRadii radii = m_radii;
    // Keeps unequal corners unless a different radius is really shown: with 8, 8, 0, 0 an opacity
    // animation still yields 8 here and changes nothing, while a corner animation at 12 rounds all
    // four by 12.
    if (m_animations.size() || m_kept.contains(int(LayerProperty::CornerRadius))) {
        const double r = presentedNumber(LayerProperty::CornerRadius);
        if (r != m_radii.topLeft) radii = CornerRadii::uniform(r);
    }
    const QPainterPath shape = radii.path(b);
    painter.save();
    if (m_masksToBounds) painter.setClipPath(shape, Qt::IntersectClip);
    const QColor background = presentedColor(LayerProperty::BackgroundColor, m_background, style);
    if (background.isValid() && background.alpha() > 0) painter.fillPath(shape, background);
    if (!m_contents.isNull()) {
        painter.save();
        // The picture follows the rounded shape even when masksToBounds is off.
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.drawImage(contentModeRect(m_gravity, b, m_contents.size()), m_contents.oriented());
        painter.restore();
    }
    drawContent(painter, style);
    for (const auto& sub : m_sublayers) sub->render(painter, style);
    painter.restore();
    // Drawn after the restore, so the border lies above the sublayers and outside the clip.
    const double width = presentedNumber(LayerProperty::BorderWidth);
    const QColor border = presentedColor(LayerProperty::BorderColor, m_borderColor, style);
    if (width > 0 && border.isValid() && border.alpha() > 0) {
        // A pen straddles its path, so the path is inset by half the width. Width 4 with radius 10
        // strokes a path 2 inside with radius 8, whose outer edge meets the bounds at radius 10.
        const double h = width / 2;
        const CornerRadii inner{std::max(0.0, radii.topLeft - h), std::max(0.0, radii.topRight - h),
                                std::max(0.0, radii.bottomRight - h), std::max(0.0, radii.bottomLeft - h)};
        QPen pen(border, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(inner.path(b.adjusted(h, h, -h, -h)), pen);
    }
}

void Layer::render(QPainter& painter, UserInterfaceStyle style) const
{
    if (m_hidden) return;
    const double opacity = std::clamp(presentedNumber(LayerProperty::Opacity), 0.0, 1.0);
    if (opacity <= 0) return;
    painter.save();
    painter.setTransform(transform(), true);
    // Without shadow, fade or mask there is nothing to combine, so the offscreen image is skipped.
    const bool shadow = hasShadow();
    if (!shadow && opacity >= 1 && !m_mask) {
        renderContents(painter, style);
        painter.restore();
        return;
    }

    // As one group: drawn apart, then cut by the mask, shadowed and faded as a whole.
    const QRectF area = contentBounds().toAlignedRect();
    const double device = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Pixels per layer unit: the device ratio times the mean scale of the transform, so ratio 2
    // and scale 2 give 4. A group nested in another paints on an image of ratio 1 and finds the
    // scale in the transform instead. The clamp bounds the image size for extreme scales.
    const double k = std::clamp(device * std::sqrt(std::abs(painter.worldTransform().determinant())), 0.25, 8.0);
    // At least one pixel each way, as an empty area would make a null image that cannot be painted
    // on.
    const QSize pixels(std::max(1, int(std::ceil(area.width() * k))), std::max(1, int(std::ceil(area.height() * k))));
    QImage group(pixels, QImage::Format_ARGB32_Premultiplied);
    group.fill(Qt::transparent);
    {
        QPainter q(&group);
        q.setRenderHints(painter.renderHints());
        q.scale(k, k);
        q.translate(-area.topLeft());
        renderContents(q, style);
        if (m_mask) {
            // The mask is rendered on its own image, in this layer's coordinates. DestinationIn
            // then multiplies the group by its alpha, so whatever the mask leaves unpainted
            // disappears.
            QImage cut(pixels, QImage::Format_ARGB32_Premultiplied);
            cut.fill(Qt::transparent);
            QPainter m(&cut);
            m.setRenderHints(painter.renderHints());
            m.scale(k, k);
            m.translate(-area.topLeft());
            m_mask->render(m, style);
            m.end();
            // Both images share one pixel grid, so the cut is laid on without scaling.
            q.resetTransform();
            q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            q.drawImage(0, 0, cut);
        }
    }
    if (shadow) {
        // In image pixels, to match the blur radius: radius 3 at k = 2 gives 13, which is 6.5
        // layer units when the result is placed below.
        const int margin = int(std::ceil(m_shadowRadius * 2 * k)) + 1;
        // Shares pixels with the group until fill() detaches it, so drawing a shadow path leaves
        // the group intact. Without a path the shadow follows the group as already cut by the
        // mask.
        QImage source = group;
        if (m_shadowPath) {
            source.fill(Qt::transparent);
            QPainter s(&source);
            s.setRenderHint(QPainter::Antialiasing);
            s.scale(k, k);
            s.translate(-area.topLeft());
            s.fillPath(*m_shadowPath, Qt::black);
        }
        const QImage blurred = ShadowBlur::shadow(source, m_shadowColor.resolved(style), margin, m_shadowRadius * k);
        const double m = margin / k;
        painter.save();
        // Opacities multiply: a layer at 0.5 with shadow opacity 0.4 draws its shadow at 0.2. The
        // group goes on top afterwards.
        painter.setOpacity(painter.opacity() * opacity * std::clamp(presentedNumber(LayerProperty::ShadowOpacity), 0.0, 1.0));
        painter.drawImage(area.adjusted(-m, -m, m, m).translated(m_shadowOffset), blurred);
        painter.restore();
    }
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(area, group);
    painter.restore();
}

} // namespace ornivel
