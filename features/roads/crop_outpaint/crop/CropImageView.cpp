#include "features/roads/crop_outpaint/crop/CropImageView.h"

#include "features/roads/crop_outpaint/crop/CropImageViewDelegate.h"
#include "features/roads/crop_outpaint/crop/GridView.h"
#include "features/roads/crop_outpaint/crop/RotatingRoundDegreesView.h"
#include "platform/core/ScaledImageRead.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/input/ArrowKeys.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/views/ScrollModel.h"
#include "ui/controls/VisualEffectView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ornivel {

// The grid recogniser begins only on the grid's border band, so elsewhere the picture pans.
class CropImageView::GridDragRules : public GestureRecognizerDelegate {
public:
    explicit GridDragRules(CropImageView& view) : m_view(view) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override
    {
        if (&recognizer != m_view.m_gridDrag) return true;
        return m_view.m_model->shouldBeginGridDrag(recognizer.location());
    }

private:
    CropImageView& m_view;
};

CropImageView::CropImageView(QWidget* parent)
    : ZoomCanvasView(parent)
    , m_model(new CropCanvasModel(scrollModel(), this))
    , m_grid(new GridView(this))
    , m_degrees(new RotatingRoundDegreesView(this))
    , m_reset(new Button(this))
    , m_gridDrag(new LongPressGestureRecognizer(this, 0))
    , m_rules(std::make_unique<GridDragRules>(*this))
{
    setObjectName(QStringLiteral("cropView"));
    setClipsContent(true);
    m_grid->setOuterLinesColor(QColor(Qt::white));
    m_grid->setOuterCornerColor(QColor(Qt::white));
    m_grid->setGridLinesColor(QColor(Qt::white));

    // The dial: a 300 x 50 strip of the lower edge of a 300-point scale, -45 to 45 degrees.
    m_degrees->setGeometry(0, 0, int(CropCanvasModel::kDegreesSize.width()), int(CropCanvasModel::kDegreesSize.height()));
    m_degrees->setDelegate(this);
    m_degrees->setRadius(CropCanvasModel::kDegreesSize.width());
    m_degrees->setCenterOffset(QPointF(0, (CropCanvasModel::kDegreesSize.height() - CropCanvasModel::kDegreesSize.width()) / 2));
    RoundDegreesView* scale = m_degrees->roundDegreesView();
    scale->setRotate(180);
    scale->setTextRotate(180);
    m_degrees->rangeMin = -45;
    m_degrees->rangeMax = 45;
    scale->setClockwise(false);
    scale->setMirror(true);
    scale->setBigDashColor(QColor(Qt::white));
    scale->setSmallDashColor(QColor(Qt::white));
    scale->setTextAttributes(RoundDegreesView::TextAttributes{QColor(Qt::white), std::nullopt});
    m_degrees->hide();

    m_reset->setObjectName(QStringLiteral("resetButton"));
    m_reset->setTitle(QStringLiteral("Reset"));
    connect(m_reset, &Button::clicked, this, &CropImageView::touchUpInsideReset);
    m_reset->hide();

    m_gridDrag->setDelegate(m_rules.get());
    m_gridDrag->addAction([this](GestureRecognizer&) { handleGridDrag(); });

    setFocusPolicy(Qt::StrongFocus);
    Accessibility::setRole(this, Accessibility::Role::Canvas);
    setAccessibleName(localized(QStringLiteral("Crop frame")));
    setAccessibleDescription(localized(QStringLiteral(
        "Arrow keys move the frame over the picture, Shift with them in larger steps. Ctrl with the arrow keys makes it wider, narrower, taller or shorter.")));

    connect(m_model, &CropCanvasModel::changed, this, &CropImageView::syncFromModel);
    connect(m_model, &CropCanvasModel::dialDegreesReset, this, [this] { m_degrees->setDegrees(0); });
    connect(m_model, &CropCanvasModel::didBeginEditing, this, [this] {
        if (auto* d = m_delegate.get()) d->cropImageViewDidBeginEditing(*this);
    });
    connect(m_model, &CropCanvasModel::didEndEditing, this, [this] {
        if (auto* d = m_delegate.get()) d->cropImageViewDidEndEditing(*this);
    });
    syncFromModel();
}

CropImageView::~CropImageView()
{
    m_degrees->setDelegate(nullptr);
    disconnect(m_model, nullptr, this, nullptr);
    // The model lets go of the scroll model, which the base's children would delete first.
    delete m_model;
}

void CropImageView::setInsetGrid(const QMarginsF& inset)
{
    m_model->setInsetGrid(inset);
    // Takes effect at the next layout pass; a shown canvas has one now.
    if (!size().isEmpty() && isVisible()) m_model->layout(QSizeF(size()));
}

void CropImageView::touchUpInsideReset()
{
    m_model->reset(true);
    if (auto* d = m_delegate.get()) d->cropImageViewDidReset(*this);
}

void CropImageView::syncFromModel()
{
    // The shown pixels are made once per picture (mirroring gives a new picture), not per frame.
    const std::optional<Image>& image = m_model->image();
    const bool samePicture = image && m_shownImage && image->isSameObject(*m_shownImage);
    if (!samePicture && (image || m_shownImage)) {
        m_shownImage = image;
        m_shown = image ? image->oriented() : QImage();
    }
    if (contentSize() != m_model->imageSize()) setContentSize(m_model->imageSize());
    setViewTransform(m_model->viewTransform());
    m_grid->setFrame(m_model->gridFrame());
    m_grid->setOuterLineWidths(m_model->outerLineWidths());
    m_grid->setGridLinesAlpha(m_model->gridLinesAlpha());
    m_grid->setOverlayAlpha(m_model->overlayAlpha());
    m_degrees->move(m_model->dialFrame().topLeft().toPoint());
    update();
}

void CropImageView::handleGridDrag()
{
    const QPointF p = m_gridDrag->location();
    switch (m_gridDrag->state()) {
    case GestureState::Began: m_model->beginGridDrag(p); break;
    case GestureState::Changed: m_model->moveGrid(p); break;
    case GestureState::Ended:
    case GestureState::Cancelled:
    case GestureState::Failed:
        // The drag took the press before the canvas saw it, so no release of it comes here.
        if (m_model->isTouchesBegan()) m_model->touchesEnded();
        m_model->endGridDrag(p);
        break;
    default: break;
    }
}

void CropImageView::paintEvent(QPaintEvent* event)
{
    {
        QPainter backdrop(this);
        backdrop.fillRect(rect(), kBackdrop);
    }
    ZoomCanvasView::paintEvent(event);
}

void CropImageView::paintContent(QPainter& painter, const QRectF&)
{
    if (m_shown.isNull()) return;
    const QRectF target(QPointF(), m_model->imageSize());
    // Outside the grid the picture shows dimmed; inside it, at full strength.
    painter.save();
    painter.setOpacity(0.5);
    painter.drawImage(target, m_shown);
    painter.restore();
    paintBlurLayer(painter, target);
    const QTransform t = painter.transform();
    painter.save();
    painter.resetTransform();
    painter.setClipRect(m_model->gridFrame(), Qt::IntersectClip);
    painter.setTransform(t);
    painter.drawImage(target, m_shown);
    painter.restore();
}

// The dark blur over the dimmed picture, as it fades out after the first edit. The blur is of a
// small copy, made once per picture: a full-size blur per frame would stall the fade.
void CropImageView::paintBlurLayer(QPainter& painter, const QRectF& target)
{
    const double alpha = m_model->blurAlpha();
    if (!m_model->hasBlurLayer() || alpha <= 0) return;
    if (m_blurredKey != m_shown.cacheKey()) {
        m_blurredKey = m_shown.cacheKey();
        const QImage small = ScaledImageRead::scaled(m_shown, m_shown.size().scaled(QSize(kBlurSide, kBlurSide), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        const double pointsPerPixel = target.width() / std::max(1, small.width());
        m_blurred = VisualEffectView::blurred(small, kBlurRadius / std::max(pointsPerPixel, 1e-6));
    }
    painter.save();
    painter.setOpacity(alpha);
    painter.fillRect(target, kBackdrop);
    painter.setOpacity(alpha * 0.5);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_blurred);
    painter.setOpacity(alpha);
    painter.fillRect(target, kBlurTint);
    painter.restore();
}

void CropImageView::resizeEvent(QResizeEvent* event)
{
    ZoomCanvasView::resizeEvent(event);
    m_grid->setGeometry(rect());
    m_model->layout(QSizeF(size()));
}

void CropImageView::mousePressEvent(QMouseEvent* event)
{
    // A finger resting on the picture counts as editing.
    if (event->button() == Qt::LeftButton) m_model->touchesBegan();
    ZoomCanvasView::mousePressEvent(event);
}

bool CropImageView::event(QEvent* event)
{
    // The arrows are the frame's while it has the focus, whatever shortcut they make.
    return ArrowKeys::claimsShortcut(event) || ZoomCanvasView::event(event);
}

void CropImageView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<ArrowKeys::Step> arrow = ArrowKeys::step(*event);
    if (!arrow) return ZoomCanvasView::keyPressEvent(event);
    if (arrow->resizes) m_model->resizeGridBy(arrow->by);
    else m_model->moveGridOverPicture(arrow->by);
    event->accept();
}

void CropImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_model->isTouchesBegan()) m_model->touchesEnded();
    ZoomCanvasView::mouseReleaseEvent(event);
}

} // namespace ornivel
