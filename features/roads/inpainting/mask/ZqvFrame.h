#pragma once

#include "features/roads/inpainting/mask/ZqvLine.h"
#include "platform/kit/layers/RasterCanvas.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace ornivel {

// The strokes of a mask, oldest first, with an undo cursor: strokes at lineCursor and later are
// undone and wait for redo. image is the last rendering kept for the canvas.
class ZqvFrame {
public:
    ZqvFrame() = default;

    std::vector<std::shared_ptr<ZqvLine>> lines;
    int lineCursor = 0;
    QImage image;
    QSize frameSize;

    // A new stroke drops the undone ones for good.
    void addLine(std::shared_ptr<ZqvLine> line);

    // Into an open canvas: one segment of a line, the whole line, or every line in effect.
    void drawLine(RasterCanvas& canvas, const ZqvLine& line, const QPointF& beginPoint, const QPointF& endPoint) const;
    void drawLine(RasterCanvas& canvas, const ZqvLine& line) const;
    void drawImage(RasterCanvas& canvas) const;
    // Renders the strokes in effect on a transparent canvas of frameSize into image.
    void drawImage();

    // Callers ask isUndoable / isRedoable first.
    void undo();
    void redo();
    bool isUndoable() const { return lineCursor > 0; }
    bool isRedoable() const { return lineCursor < int(lines.size()); }
};

} // namespace ornivel
