#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/input/GestureState.h"

#include <QMarginsF>
#include <QObject>
#include <QRectF>

#include <functional>

class QPainter;

namespace ornivel {

// The picture inside the uncrop canvas: a view as large as the outline (it clips to its bounds)
// whose inner container is the picture's frame. One finger moves the picture, two scale it; when
// a gesture ends the picture springs back to at least 96 x 96 and wholly inside. The first size
// the view gets places the picture aspect-fitted. Painted by the canvas widget.
class DraggableResizableImageView : public QObject {
    Q_OBJECT
public:
    static constexpr double kCorrectionDuration = 0.24;

    explicit DraggableResizableImageView(Image image, QObject* parent = nullptr);

    const Image& inputImage() const { return m_image; }
    QRectF bounds() const { return QRectF(QPointF(), m_size); }
    // The bounds setter: the first size (or the next after shouldUpdateFrameOnBoundsChange is
    // set again) fits the picture into it.
    void setBoundsSize(const QSizeF& size);
    bool shouldUpdateFrameOnBoundsChange = true;
    // A gesture has moved or scaled the picture since it was last fitted.
    bool isMovedByUser() const { return m_movedByUser; }
    QMarginsF initialInsets;

    // The picture's frame in the view's own coordinates.
    QRectF imageContainerFrame() const { return m_container; }
    void setImageContainerFrame(const QRectF& frame);
    // The container takes no touches while a correction runs.
    bool isImageContainerInteractive() const { return m_interactive; }

    // Gesture steps: scale is the change since the last step.
    void handlePinch(GestureState state, double scale);
    void handlePan(GestureState state, const QPointF& translation);
    void animateImageContainerFrame(const QRectF& frame, double duration, std::function<void(bool)> completion = {});

    void paint(QPainter& painter) const;

signals:
    void changed();

private:
    void correct();

    Image m_image;
    QImage m_shown;
    QSizeF m_size;
    QRectF m_container;
    QPointF m_lastLocation;
    bool m_interactive = true;
    bool m_movedByUser = false;
    Animation::Id m_frameAnimator = 0;
};

} // namespace ornivel
