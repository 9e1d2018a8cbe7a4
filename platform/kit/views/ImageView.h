#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/CornerRadii.h"
#include "platform/kit/base/ContentMode.h"
#include "platform/kit/base/ImageRenderingMode.h"

#include <QWidget>

class QPainter;

namespace ornivel {

// Shows one picture with a content mode, clipped to its bounds and optional rounded corners.
// A picture drawn at another size than its own is scaled once for that size and kept, so a
// repaint is a plain copy; by default only the picture shown is kept, a player of frames asks
// for more (setScaledCacheLimit). A hidden view keeps none; it scales again when shown.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const Image& image, QWidget* parent = nullptr);

    Image image() const { return m_image; }
    void setImage(const Image& image);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    ImageRenderingMode renderingMode() const { return m_rendering; }
    void setRenderingMode(ImageRenderingMode mode);
    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& color);

    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    double cornerRadius() const { return m_radii.topLeft; }
    void setCornerRadius(double radius);
    // A radius for each corner; setCornerRadius sets all four.
    CornerRadii cornerRadii() const { return m_radii; }
    void setCornerRadii(const CornerRadii& radii);
    void setBorder(double width, const Color& color);

    // Where the picture is drawn in the view's coordinates.
    QRectF imageRect() const;

    QSize sizeHint() const override;

    // How many bytes of scaled pictures the view may keep, oldest dropped first; 0 keeps only the
    // picture shown. The kept pictures go when the drawn size changes.
    void setScaledCacheLimit(qint64 bytes);
    qint64 scaledCacheLimit() const { return m_scaledLimit; }
    // The scaled pictures kept now, and how often one was made: for the players and their tests.
    int scaledCacheCount() const { return int(m_scaled.size()); }
    int scaledCount() const { return m_scaledMade; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A view no longer shown (its screen covered, left or closed) keeps no scaled copies.
    void hideEvent(QHideEvent* event) override;

private:
    struct Scaled {
        Image source;
        QImage bitmap;
    };
    // The picture as drawn into target (device pixels), tinted when asked.
    QImage drawnBitmap(const QSize& target, const QColor& tint);
    void trimScaled(qsizetype keep);
    void paintContent(QPainter& painter);
    // The whole view as paintContent draws it (device pixels), made again only when what it
    // shows changes: a view painted at an opacity, flashing or fading, then blends it whole each
    // frame, with no clip to work out again.
    const QImage& shapedContent();

    struct ShapedKey {
        QSize pixels;
        Image image;
        QRgb tint = 0, background = 0, border = 0;
        double borderWidth = 0;
        CornerRadii radii;
        ContentMode mode = ContentMode::ScaleAspectFit;
        ImageRenderingMode rendering = ImageRenderingMode::Original;
        bool operator==(const ShapedKey&) const = default;
    };

    Image m_image;
    ContentMode m_mode = ContentMode::ScaleAspectFit;
    ImageRenderingMode m_rendering = ImageRenderingMode::Original;
    Color m_tint;
    Color m_background;
    CornerRadii m_radii;
    double m_borderWidth = 0;
    Color m_borderColor;
    QList<Scaled> m_scaled;
    QSize m_scaledTarget;
    QRgb m_scaledTint = 0;
    qint64 m_scaledLimit = 0;
    int m_scaledMade = 0;
    QImage m_shaped;
    ShapedKey m_shapedKey;
};

} // namespace ornivel
