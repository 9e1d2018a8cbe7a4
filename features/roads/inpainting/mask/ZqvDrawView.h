#pragma once

#include "features/roads/inpainting/mask/ZqvFrame.h"
#include "features/roads/inpainting/mask/ZqvLinePenMode.h"
#include "platform/core/Image.h"
#include "platform/kit/layers/RasterCanvas.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QColor>
#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

namespace ornivel {

class ZqvDrawViewDelegate;

// The mask being painted: it turns one finger's touches into strokes and keeps the painted
// picture, one pixel per picture pixel, transparent where nothing is painted. It draws nothing on
// screen itself: the view that shows the picture paints image() over it through its own zoom
// transform and hands touches over in mask pixels.
//
// During a stroke only its newest segment is painted, into a canvas that stays open for the
// whole stroke; the strokes are rendered again only for undo and redo.
class ZqvDrawView : public QObject {
    Q_OBJECT
public:
    explicit ZqvDrawView(QObject* parent = nullptr);

    WeakDelegate<ZqvDrawViewDelegate> delegate;
    ZqvFrame& currentFrame() { return m_frame; }
    const ZqvFrame& currentFrame() const { return m_frame; }
    std::shared_ptr<ZqvLine> currentLine() const { return m_currentLine; }

    ZqvLinePenMode penMode() const { return m_penMode; }
    void setPenMode(ZqvLinePenMode mode) { m_penMode = mode; }
    unsigned penWidth() const { return m_penWidth; }
    void setPenWidth(unsigned width) { m_penWidth = width; }
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor& color) { m_penColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

    // The canvas size in mask pixels (the picture's size), and mask pixels per unzoomed point.
    QSize frameSize() const { return m_frame.frameSize; }
    void layoutSubviews(const QSize& frameSize, double pixelsPerPoint);
    double pixelsPerPoint() const { return m_pixelsPerPoint; }

    // The mask; none until a stroke or setImage gives one. A picture put in from outside is
    // stretched to the frame size.
    std::optional<Image> image() const;
    void setImage(const std::optional<Image>& image);
    // What is shown right now, also in the middle of a stroke (null when there is no mask).
    const QImage& shownImage() const { return m_hasImage ? m_canvas.image() : m_none; }
    // The pixels changed since the last call; the showing view repaints only those.
    QRect takeChangedRect() { return m_canvas.takeDirtyRect(); }

    // One finger, in mask pixels.
    void touchesBegan(const QPointF& location);
    void touchesMoved(const QPointF& location);
    void touchesEnded(const QPointF& location);
    // The partial stroke stays; it ends like a finished one, so that hosts never stay drawing.
    void touchesCancelled();
    bool isDrawing() const { return m_contextOpen; }

    void undo();
    void redo();
    bool isUndoable() const { return m_frame.isUndoable(); }
    bool isRedoable() const { return m_frame.isRedoable(); }

signals:
    void imageChanged();

private:
    void segmentTo(const QPointF& location);
    void finishStroke();

    ZqvFrame m_frame;
    std::shared_ptr<ZqvLine> m_currentLine;
    ZqvLinePenMode m_penMode = ZqvLinePenModeBrush;
    unsigned m_penWidth = 10;
    QColor m_penColor = Qt::black;
    QColor m_backgroundColor = Qt::white;
    QPointF m_lastPoint;
    double m_pixelsPerPoint = 1.0;
    RasterCanvas m_canvas;
    bool m_hasImage = false;
    bool m_contextOpen = false;
    QImage m_none;
};

} // namespace ornivel
