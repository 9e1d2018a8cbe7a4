#pragma once

#include "features/roads/crop_outpaint/crop/CropCanvasModel.h"
#include "features/roads/crop_outpaint/crop/RotatingRoundDegreesViewDelegate.h"
#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/kit/views/ZoomCanvasView.h"

#include <optional>

namespace ornivel {

class Button;
class CropImageViewDelegate;
class GridView;
class LongPressGestureRecognizer;
class RotatingRoundDegreesView;

// The crop canvas: the picture dimmed where it lies outside the grid and bright inside it, panned
// and pinched under the grid, turned about the centre of the inset area, with the grid overlay on
// top whose border band a finger drags. One widget paints both copies of the picture through the
// model's transform; the grid is an overlay that follows the model.
//
// The canvas is dark in both appearances, as photo editors are, so that the dimmed picture reads
// as dimmed and the white grid shows outside the picture.
//
// The keyboard edits it too: with the focus, the arrow keys move the grid over the picture and,
// with Ctrl, move its right or bottom edge (ArrowKeys).
//
// The rotation dial and the "Reset" button are made and kept under the grid, but, as on the phone,
// they are not shown.
class CropImageView : public ZoomCanvasView, public RotatingRoundDegreesViewDelegate {
    Q_OBJECT
public:
    static inline const QColor kBackdrop{20, 20, 22};
    // The blur layer: the dark style, blurred by 20 points.
    static constexpr double kBlurRadius = 20;
    static inline const QColor kBlurTint{0, 0, 0, 115};

    explicit CropImageView(QWidget* parent = nullptr);
    ~CropImageView() override;

    CropCanvasModel& model() { return *m_model; }
    const CropCanvasModel& model() const { return *m_model; }
    GridView* gridView() const { return m_grid; }
    RotatingRoundDegreesView* degreesView() const { return m_degrees; }
    Button* resetButton() const { return m_reset; }
    LongPressGestureRecognizer* gestureRecognizer() const { return m_gridDrag; }

    CropImageViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CropImageViewDelegate* delegate) { m_delegate.reset(delegate); }

    std::optional<Image> image() const { return m_model->image(); }
    void setImage(std::optional<Image> image) { m_model->setImage(std::move(image)); }
    double aspectRatio() const { return m_model->aspectRatio(); }
    void setAspectRatio(double ratio) { m_model->setAspectRatio(ratio); }
    QMarginsF insetGrid() const { return m_model->insetGrid(); }
    void setInsetGrid(const QMarginsF& inset);
    double degrees() const { return m_model->degrees(); }
    void setDegrees(double degrees) { m_model->setDegrees(degrees); }
    void reset(bool animated) { m_model->reset(animated); }
    void rotateLeft() { m_model->rotateLeft(); }
    void rotateRight() { m_model->rotateRight(); }
    void flipHorizontally() { m_model->flipHorizontally(); }
    void flipVertically() { m_model->flipVertically(); }
    std::optional<Image> croppedImage() const { return m_model->croppedImage(); }

    // The "Reset" button's action.
    void touchUpInsideReset();

    // RotatingRoundDegreesViewDelegate.
    void degreesViewDidBeginRotating(RotatingRoundDegreesView&) override { m_model->degreesViewDidBeginRotating(); }
    void degreesViewDidRotateTo(RotatingRoundDegreesView&, double degrees) override { m_model->degreesViewDidRotateTo(degrees); }
    void degreesViewDidEndRotating(RotatingRoundDegreesView&) override { m_model->degreesViewDidEndRotating(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintContent(QPainter& painter, const QRectF& exposedContent) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class GridDragRules;

    void syncFromModel();
    void handleGridDrag();
    void paintBlurLayer(QPainter& painter, const QRectF& target);
    static constexpr int kBlurSide = 320;

    CropCanvasModel* m_model;
    GridView* m_grid;
    RotatingRoundDegreesView* m_degrees;
    Button* m_reset;
    LongPressGestureRecognizer* m_gridDrag;
    std::unique_ptr<GridDragRules> m_rules;
    WeakDelegate<CropImageViewDelegate> m_delegate;
    QImage m_shown; // the picture's pixels as shown (upright, mirrored as stored)
    std::optional<Image> m_shownImage;
    QImage m_blurred;
    qint64 m_blurredKey = 0;
};

} // namespace ornivel
