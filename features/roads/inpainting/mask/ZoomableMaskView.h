#pragma once

#include "features/roads/inpainting/mask/ZqvDrawViewDelegate.h"
#include "features/roads/inpainting/mask/ZqvLinePenMode.h"
#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/kit/views/ZoomableImageView.h"

#include <QColor>
#include <QList>
#include <QRectF>

#include <memory>
#include <optional>

namespace ornivel {

class KeyboardCursor;
class PanGestureRecognizer;
class RepeatingTimer;
class ZoomableMaskViewDelegate;
class ZqvDrawView;

// A picture with its mask over it: one finger (the left button) paints, two fingers (or Ctrl +
// wheel, a touchpad pinch) zoom about the fingers, two fingers or the wheel move the zoomed
// picture, a double tap (a double-click) goes back to the fit and paints nothing. A move that
// takes the picture out while less than kEdgeMargin of it remains inside that edge goes back to
// the fit too. The picture is fitted into the view, enlarged when smaller, and centred; the mask
// has the picture's own pixel size, and touches reach it through the inverse of the zoom, so its
// strokes stay in picture pixels at every zoom.
//
// A tap paints its dot only once it cannot become a double tap any more, or as the pointer
// leaves; a press paints at once when it moves.
//
// The keyboard paints too: Tab brings the focus, the arrow keys move a brush drawn at the pen's
// width (Shift for larger steps), Space or Return paints a dot where it stands, and moving while
// Space is held paints a stroke, all with the current pen.
class ZoomableMaskView : public ZoomableImageView, public ZqvDrawViewDelegate {
    Q_OBJECT
public:
    static constexpr unsigned kDefaultPenWidth = 25;
    static constexpr double kResetDuration = 0.3;
    static constexpr double kEdgeMargin = 100;

    explicit ZoomableMaskView(QWidget* parent = nullptr);
    ~ZoomableMaskView() override;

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
    // Whether a move by step takes the shown picture further out of the view while less than
    // kEdgeMargin of it remains inside the edge it moves towards (the step's main direction).
    static bool movesPastEdge(const QRectF& picture, const QSizeF& bounds, const QPointF& step);
    // Back to the fit over kResetDuration.
    void animateZoomReset();
    PanGestureRecognizer* zoomedPanGestureRecognizer() const { return m_zoomedPan; }
    KeyboardCursor* keyboardCursor() const { return m_keyCursor; }
    // A tap waiting to see whether it becomes a double tap.
    bool hasPendingTap() const { return m_pendingTap.has_value(); }
    // The mask as drawn, such a tap painted first: what is sent or kept is what was clicked.
    std::optional<Image> paintedMask();

    void updateImageLayout();

    void drawViewDrawingState(ZqvDrawView& view, std::uint8_t state) override;
    void drawViewFinishDrawLine(ZqvDrawView& view, const ZqvLine& line) override;

protected:
    void doubleTapped() override;
    void paintContent(QPainter& painter, const QRectF& exposedContent) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class PanRules;
    // The drawing view's pen at a moment: what a click made then paints with, however long it waits.
    struct Pen {
        ZqvLinePenMode mode = ZqvLinePenModeBrush;
        unsigned width = kDefaultPenWidth;
        QColor color;
    };
    // One press of the left button that has not painted yet: where it went down (view
    // coordinates), the mask points it passed and the pen it was made with.
    struct Press {
        QPointF start;
        QList<QPointF> points;
        Pen pen;
        bool secondTap = false;
    };

    void zoomChanged();
    void maskChanged();
    void onZoomedPan();
    Pen drawingPen() const;
    void setDrawingPen(const Pen& pen);
    void paintPoints(const QList<QPointF>& points, const Pen& pen);
    void paintPendingTap();
    void stopResetAnimation();
    void keyPressed(const QPointF& contentPoint);
    void keyDragged(const QPointF& contentPoint);
    void keyReleased(const QPointF& contentPoint);

    std::optional<Image> m_inputImage;
    QImage m_shownPicture;
    ZqvLinePenMode m_penMode = ZqvLinePenModeBrush;
    unsigned m_penWidth = kDefaultPenWidth;
    std::optional<QColor> m_penColor;
    ZqvDrawView* m_drawView;
    PanGestureRecognizer* m_zoomedPan;
    KeyboardCursor* m_keyCursor;
    std::unique_ptr<PanRules> m_panRules;
    bool m_painting = false;
    bool m_keyStroke = false;
    std::optional<Press> m_press;
    std::optional<Press> m_pendingTap;
    std::unique_ptr<RepeatingTimer> m_tapWait;
    quint64 m_resetAnimation = 0;
};

} // namespace ornivel
