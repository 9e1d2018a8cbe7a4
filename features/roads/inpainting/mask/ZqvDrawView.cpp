/*
 * Keeps the mask in one canvas and paints strokes into it as touch points arrive. touchesBegan
 * opens a stroke, segmentTo adds a piece, and finishStroke stores the result in the frame and
 * tells the delegate. m_contextOpen marks an open stroke, and m_hasImage tells an empty canvas
 * from a mask.
 */
#include "features/roads/inpainting/mask/ZqvDrawView.h"

#include "features/roads/inpainting/mask/ZqvDrawViewDelegate.h"
#include "platform/core/ScaledImageRead.h"

#include <QPainter>

namespace ornivel {

ZqvDrawView::ZqvDrawView(QObject* parent) : QObject(parent) {}

void ZqvDrawView::layoutSubviews(const QSize& frameSize, double pixelsPerPoint)
{
    if (pixelsPerPoint > 0) m_pixelsPerPoint = pixelsPerPoint;
    if (frameSize == m_frame.frameSize) return;
    // The mask is read before the canvas is reset, then put back stretched to the new size. An
    // unchanged size has returned above with only the ratio renewed.
    const std::optional<Image> kept = image();
    m_frame.frameSize = frameSize;
    m_canvas.reset(frameSize);
    if (kept) setImage(kept);
}

std::optional<Image> ZqvDrawView::image() const
{
    if (!m_hasImage || m_canvas.image().isNull()) return std::nullopt;
    return Image(m_canvas.image());
}

void ZqvDrawView::setImage(const std::optional<Image>& image)
{
    // An open stroke ends first, so its delegate call comes before the canvas is replaced.
    if (m_contextOpen) finishStroke();
    if (!image || image->isNull()) {
        m_hasImage = false;
        m_canvas.clear();
    } else {
        QImage bitmap = image->oriented();
        if (!m_frame.frameSize.isEmpty() && bitmap.size() != m_frame.frameSize)
            bitmap = ScaledImageRead::scaled(bitmap, m_frame.frameSize);
        m_canvas.setImage(bitmap);
        m_hasImage = true;
    }
    emit imageChanged();
}

void ZqvDrawView::touchesBegan(const QPointF& location)
{
    if (m_contextOpen) finishStroke();
    if (m_frame.frameSize.isEmpty()) return;
    m_lastPoint = location;
    // Pen and ratio are fixed for the line here; later pen changes affect the next stroke.
    m_currentLine = std::make_shared<ZqvLine>(m_penMode, m_penWidth, m_penColor, QPainterPath(), m_pixelsPerPoint);
    m_frame.addLine(m_currentLine);
    m_currentLine->moveToPoint(location);
    if (delegate) delegate->drawViewDrawingState(*this, 1);
    // The open context: the canvas, starting from what is shown.
    if (m_canvas.size() != m_frame.frameSize) m_canvas.reset(m_frame.frameSize);
    m_hasImage = true;
    m_contextOpen = true;
}

void ZqvDrawView::segmentTo(const QPointF& location)
{
    m_currentLine->addLineToPoint(location);
    m_frame.drawLine(m_canvas, *m_currentLine, m_lastPoint, location);
    m_lastPoint = location;
    emit imageChanged();
}

void ZqvDrawView::touchesMoved(const QPointF& location)
{
    if (!m_currentLine || !m_contextOpen) return;
    segmentTo(location);
}

void ZqvDrawView::touchesEnded(const QPointF& location)
{
    if (!m_currentLine || !m_contextOpen) {
        m_contextOpen = false;
        return;
    }
    // The last segment may have no length: began and ended at one point paint a dot this way.
    segmentTo(location);
    finishStroke();
}

void ZqvDrawView::touchesCancelled()
{
    if (!m_currentLine || !m_contextOpen) {
        m_contextOpen = false;
        return;
    }
    finishStroke();
}

void ZqvDrawView::finishStroke()
{
    m_contextOpen = false;
    m_frame.image = m_canvas.image();
    // The line is taken out before the delegate is called, so the delegate finds no current line
    // and isDrawing() false.
    const std::shared_ptr<ZqvLine> line = std::move(m_currentLine);
    m_currentLine.reset();
    if (delegate && line) delegate->drawViewFinishDrawLine(*this, *line);
}

void ZqvDrawView::undo()
{
    if (!isUndoable()) return;
    m_frame.undo();
    m_canvas.setImage(m_frame.image);
    m_hasImage = true;
    // Without a current line, further moves of a stroke that was open paint nothing.
    m_currentLine.reset();
    emit imageChanged();
}

void ZqvDrawView::redo()
{
    if (!isRedoable()) return;
    m_frame.redo();
    m_canvas.setImage(m_frame.image);
    m_hasImage = true;
    m_currentLine.reset();
    emit imageChanged();
}

} // namespace ornivel
