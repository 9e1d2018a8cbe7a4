#pragma once

#include "features/roads/inpainting/mask/ZqvDrawViewDelegate.h"
#include "features/roads/inpainting/mask/ZqvLinePenMode.h"
#include "platform/core/Image.h"
#include "platform/kit/WeakDelegate.h"
#include "platform/kit/ZoomableImageView.h"

#include <QColor>
#include <QRectF>

#include <optional>

namespace ornivel {

class ZoomableMaskViewDelegate;
class ZqvDrawView;

// A picture with its mask over it: one finger (the left button) paints, two fingers (or Ctrl +
// wheel, a touchpad pinch) zoom about the fingers, the wheel moves the zoomed picture, a double
// tap zooms in or back to the fit. The picture is fitted into the view and centred; the mask has
// the picture's own pixel size, and touches reach it through the inverse of the zoom, so its
// strokes stay in picture pixels at every zoom.
class ZoomableMaskView : public ZoomableImageView, public ZqvDrawViewDelegate {
    Q_OBJECT
public:
    static constexpr unsigned kDefaultPenWidth = 25;
    static constexpr double kResetDuration = 0.3;

    explicit ZoomableMaskView(QWidget* parent = nullptr);

    // The zoom at which the automatic brush width reaches zero; raised when the zoom goes beyond.
    double maximumScale = 4.0;
    // The brush width follows the zoom: thinner as the picture grows.
    bool isBrushAuto = false;
    WeakDelegate<ZoomableMaskViewDelegate> delegate;

    std::optional<Image> inputImage() const { return m_inputImage; }
    // Shows the picture; the same picture again keeps its zoom and mask.
    void setInputImage(const std::optional<Image>& image);

    // The pen as the screen chose it, passed on to the drawing view: a width of 0 and no colour
    // are only stored.
    ZqvLinePenMode penMode() const { return m_penMode; }
    void setPenMode(ZqvLinePenMode mode);
    unsigned penWidth() const { return m_penWidth; }
    void setPenWidth(unsigned width);
    std::optional<QColor> penColor() const { return m_penColor; }
    void setPenColor(const std::optional<QColor>& color);

    ZqvDrawView* drawView() const { return m_drawView; }

    // The zoom relative to the fit (1 when fitted).
    double currentZoom() const;
    // Where the picture is shown now, in view coordinates.
    QRectF imageRect() const;
    // The brush width for a zoom, or none when it stays as it is; raises maximumScale.
    static std::optional<unsigned> autoBrushWidth(double zoom, double& maximumScale);

    void updateImageLayout();

    void drawViewDrawingState(ZqvDrawView& view, std::uint8_t state) override;
    void drawViewFinishDrawLine(ZqvDrawView& view, const ZqvLine& line) override;

protected:
    void paintContent(QPainter& painter, const QRectF& exposedContent) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void zoomChanged();
    void maskChanged();

    std::optional<Image> m_inputImage;
    QImage m_shownPicture;
    ZqvLinePenMode m_penMode = ZqvLinePenModeBrush;
    unsigned m_penWidth = kDefaultPenWidth;
    std::optional<QColor> m_penColor;
    ZqvDrawView* m_drawView;
    bool m_painting = false;
};

} // namespace ornivel
