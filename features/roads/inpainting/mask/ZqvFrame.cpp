/*
 * Keeps the strokes of a mask in order and replays them to make its picture. The cursor splits the
 * list: undo and redo move it by one and render image anew from the strokes before it, while
 * addLine changes the list only and leaves image as it was.
 */
#include "features/roads/inpainting/mask/ZqvFrame.h"

#include <algorithm>

namespace ornivel {

void ZqvFrame::addLine(std::shared_ptr<ZqvLine> line)
{
    lineCursor = std::clamp(lineCursor, 0, int(lines.size()));
    // With five strokes and the cursor at 3, strokes 3 and 4 go, the new one becomes number 3 and
    // the cursor moves to 4.
    lines.erase(lines.begin() + lineCursor, lines.end());
    lines.insert(lines.begin() + lineCursor, std::move(line));
    ++lineCursor;
}

void ZqvFrame::drawLine(RasterCanvas& canvas, const ZqvLine& line, const QPointF& beginPoint, const QPointF& endPoint) const
{
    canvas.strokeSegment(beginPoint, endPoint, line.strokeStyle());
}

void ZqvFrame::drawLine(RasterCanvas& canvas, const ZqvLine& line) const
{
    // A path of a single point is a tap: a dot of the pen's width.
    if (line.path.elementCount() > 0 && line.path.length() == 0) {
        const QPointF at = line.path.elementAt(0);
        canvas.strokeSegment(at, at, line.strokeStyle());
        return;
    }
    canvas.strokePath(line.path, line.strokeStyle());
}

void ZqvFrame::drawImage(RasterCanvas& canvas) const
{
    const int count = std::min(lineCursor, int(lines.size()));
    for (int i = 0; i < count; ++i) drawLine(canvas, *lines[size_t(i)]);
}

void ZqvFrame::drawImage()
{
    RasterCanvas canvas(frameSize);
    drawImage(canvas);
    image = canvas.image();
}

void ZqvFrame::undo()
{
    if (!isUndoable()) return;
    --lineCursor;
    drawImage();
}

void ZqvFrame::redo()
{
    if (!isRedoable()) return;
    ++lineCursor;
    drawImage();
}

} // namespace ornivel
