/*
 * Declares a widget that keeps an image together with its drawing settings and paints them on
 * demand, reporting the image's own size as its size hint.
 */
#pragma once

#include "platform/core/Image.h"
#include "platform/kit/Color.h"
#include "platform/kit/ContentMode.h"
#include "platform/kit/ImageRenderingMode.h"

#include <QWidget>

namespace ornivel {

// Shows one picture with a content mode, clipped to its bounds and optional rounded corners.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const Image& image, QWidget* parent = nullptr);

    Image image() const { return m_image; }
    void setImage(const Image& image);

    ContentMode contentMode() const { return m_mode; }
    // Changes where imageRect() places the picture, not the size hint.
    void setContentMode(ContentMode mode);

    ImageRenderingMode renderingMode() const { return m_rendering; }
    void setRenderingMode(ImageRenderingMode mode);
    Color tintColor() const { return m_tint; }
    // Has an effect in Template rendering with a valid colour; otherwise the picture keeps its own
    // colours.
    void setTintColor(const Color& color);

    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    double cornerRadius() const { return m_radius; }
    // Negative values become 0, which gives square corners.
    void setCornerRadius(double radius);
    // Drawn inside the bounds, over the picture's edge. A width of 0 or less, or an invalid
    // colour, means no border.
    void setBorder(double width, const Color& color);

    // Where the picture is drawn in the view's coordinates.
    QRectF imageRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_image;
    ContentMode m_mode = ContentMode::ScaleAspectFit;
    ImageRenderingMode m_rendering = ImageRenderingMode::Original;
    Color m_tint;
    Color m_background;
    double m_radius = 0;
    double m_borderWidth = 0;
    Color m_borderColor;
};

} // namespace ornivel
