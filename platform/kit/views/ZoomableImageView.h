#pragma once

#include "platform/core/Image.h"
#include "platform/kit/views/ZoomCanvasView.h"

namespace ornivel {

class TapGestureRecognizer;

// One picture that the user can zoom: it starts fitted and centred (the initial zoom), zooms up
// to kMaximumZoomFactor times that, and a double tap zooms in on the tapped point or back to the
// fit. A picture smaller than the view is shown at its own size unless it enlarges to fit.
class ZoomableImageView : public ZoomCanvasView {
    Q_OBJECT
public:
    static constexpr double kMaximumZoomFactor = 4.0;
    static constexpr double kDoubleTapZoomFactor = 2.5;

    explicit ZoomableImageView(QWidget* parent = nullptr);

    Image image() const { return m_image; }
    // A null picture clears the view.
    void setImage(const Image& image);
    // Back to the initial zoom: fitted and centred.
    void resetZoom();
    // The zoom at which the picture fits the view.
    double fitScale() const;
    static double fitScale(const QSizeF& content, const QSizeF& bounds, bool enlarges);
    bool enlargesToFit() const { return m_enlargesToFit; }
    void setEnlargesToFit(bool enlarges);

    TapGestureRecognizer* doubleTapGestureRecognizer() const { return m_doubleTap; }

protected:
    // A double tap, where the view has one.
    virtual void doubleTapped();
    void paintContent(QPainter& painter, const QRectF& exposedContent) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centre();

    Image m_image;
    TapGestureRecognizer* m_doubleTap;
    bool m_enlargesToFit = false;
};

} // namespace ornivel
