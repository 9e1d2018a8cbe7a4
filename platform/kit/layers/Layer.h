#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/ContentMode.h"
#include "platform/kit/base/CornerRadii.h"
#include "platform/kit/layers/LayerAnimation.h"
#include "platform/kit/base/UserInterfaceStyle.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QPainter;

namespace ornivel {

// A painted layer for custom views: a frame in its superlayer, a background with per-corner radii,
// a border drawn inside the bounds above everything else, contents (a picture), a shadow (from the
// shadow path, else from what the layer draws), an opacity applied to the layer and its sublayers
// as one, an optional mask layer whose alpha cuts it, a rotation and scale about its centre, and
// sublayers drawn in order. Subclasses draw their own content (shapes, gradients) between the
// contents and the sublayers. Layers are held by std::shared_ptr; a superlayer holds its
// sublayers. Changes ask the host (LayerView, LayerHost) to repaint.
class Layer {
public:
    Layer();
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayer(std::shared_ptr<Layer> layer, int index);
    void removeFromSuperlayer();
    const QList<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    Layer* superlayer() const { return m_superlayer; }

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }
    QPointF position() const { return m_frame.center(); }
    void setPosition(const QPointF& position);

    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    CornerRadii cornerRadii() const { return m_radii; }
    void setCornerRadii(const CornerRadii& radii);
    void setCornerRadius(double radius) { setCornerRadii(CornerRadii::uniform(radius)); }
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(const Color& color);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    double scale() const { return m_scale; }
    void setScale(double scale);

    Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(const Color& color);
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF& offset);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);
    std::optional<QPainterPath> shadowPath() const { return m_shadowPath; }
    void setShadowPath(std::optional<QPainterPath> path);

    Image contents() const { return m_contents; }
    void setContents(const Image& image);
    ContentMode contentsGravity() const { return m_gravity; }
    void setContentsGravity(ContentMode mode);

    std::shared_ptr<Layer> mask() const { return m_mask; }
    void setMask(std::shared_ptr<Layer> mask);

    // Draws the layer and its sublayers; the painter is in the superlayer's coordinates.
    void render(QPainter& painter, UserInterfaceStyle style) const;
    // The part of the superlayer this layer paints on, shadow included.
    QRectF paintedRect() const;

    // The host's repaint request, called for every change in the tree (set on the root).
    void setDisplayHandler(std::function<void()> handler) { m_displayHandler = std::move(handler); }
    void setNeedsDisplay();

    // Animations, by key; a new one under a key replaces the old (its completion gets false).
    void addAnimation(LayerAnimation animation, const QString& key);
    void removeAnimation(const QString& key);
    void removeAllAnimations();
    QStringList animationKeys() const { return m_animationOrder; }
    bool hasAnimation(const QString& key) const { return m_animations.contains(key); }

    // A property's value as set, and as shown now (animated, or kept after an animation).
    LayerValue value(LayerProperty property) const;
    void setValue(LayerProperty property, const LayerValue& value);
    LayerValue presentationValue(LayerProperty property) const;

protected:
    virtual void drawContent(QPainter& painter, UserInterfaceStyle style) const;
    // Where drawContent() may paint, in the layer's coordinates (a stroke can pass the bounds).
    virtual QRectF drawnRect() const { return bounds(); }
    // Subclass properties: the value, or nothing when the property is not theirs.
    virtual std::optional<LayerValue> ownValue(LayerProperty property) const;
    virtual bool setOwnValue(LayerProperty property, const LayerValue& value);

    // A subclass's own property was set: a value kept from a finished animation gives way to it.
    void modelChanged(LayerProperty property);
    double presentedNumber(LayerProperty property) const;
    QColor presentedColor(LayerProperty property, const Color& model, UserInterfaceStyle style) const;

private:
    struct Running;

    void renderContents(QPainter& painter, UserInterfaceStyle style) const;
    QRectF contentBounds() const;
    QRectF presentedFrame() const;
    QTransform transform() const;
    bool hasShadow() const;
    void startCycle(const QString& key, bool first);
    void finishAnimation(const QString& key, bool finished);

    Layer* m_superlayer = nullptr;
    QList<std::shared_ptr<Layer>> m_sublayers;
    QRectF m_frame;
    Color m_background;
    CornerRadii m_radii;
    bool m_masksToBounds = false;
    double m_borderWidth = 0;
    Color m_borderColor = Color(Qt::black);
    double m_opacity = 1.0;
    bool m_hidden = false;
    double m_rotation = 0;
    double m_scale = 1.0;
    Color m_shadowColor = Color(Qt::black);
    double m_shadowOpacity = 0;
    QPointF m_shadowOffset{0, -3};
    double m_shadowRadius = 3;
    std::optional<QPainterPath> m_shadowPath;
    Image m_contents;
    ContentMode m_gravity = ContentMode::ScaleToFill;
    std::shared_ptr<Layer> m_mask;
    std::function<void()> m_displayHandler;

    std::unique_ptr<QObject> m_lifetime; // context of the running animations
    QHash<QString, std::shared_ptr<Running>> m_animations;
    QStringList m_animationOrder; // the keys of m_animations, oldest first: the newest shows
    QHash<int, LayerValue> m_kept; // values kept after animations that are not removed
};

} // namespace ornivel
