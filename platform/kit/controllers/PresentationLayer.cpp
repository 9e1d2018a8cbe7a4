/*
 * Hosts presented content, as a sheet over a dimmed backdrop or at full size, and moves it in and
 * out. Frames are not stored: contentFrame() derives them from the resting place, the drag offset
 * and the progress, and applyGeometry() puts them on the widget after a change to any of these.
 * Transitions and the settling after a drag share one animation id, and while it is set, drags and
 * dismissal by the user are ignored. Dismissal is only requested by signal; the receiver has to
 * run animateOut().
 */
#include "platform/kit/controllers/PresentationLayer.h"

#include "platform/kit/controllers/SheetGeometry.h"
#include "platform/kit/controllers/SheetGrabber.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/SheetView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/ViewOverflowScroll.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace ornivel {

PresentationLayer::PresentationLayer(Mode mode, ModalTransitionStyle transition, SheetPresentationController* sheet,
                                     QWidget* parent)
    : QWidget(parent), m_mode(mode), m_transition(transition), m_sheet(sheet)
{
    setObjectName(QStringLiteral("presentationLayer"));
    setFocusPolicy(Qt::StrongFocus);
    KeyboardFocus::setHoldsScreens(this);
    if (m_mode == Mode::Sheet) {
        m_sheetView = new SheetView(this);
        connect(m_sheetView->grabber(), &SheetGrabber::dragMoved, this, &PresentationLayer::onDragMoved);
        connect(m_sheetView->grabber(), &SheetGrabber::dragEnded, this, &PresentationLayer::onDragEnded);
        if (m_sheet) connect(m_sheet, &SheetPresentationController::changed, this, &PresentationLayer::applySheetSettings);
        // The changed signal reports later changes only, so the present settings are taken over
        // once here.
        applySheetSettings();
    }
}

PresentationLayer::~PresentationLayer()
{
    abandonTransition();
}

void PresentationLayer::abandonTransition()
{
    // The callback goes first and the id is zeroed before the cancel, so an end handler run by the
    // cancel finds no callback to call and no animation left to stop.
    m_done = nullptr;
    if (const Animation::Id id = std::exchange(m_animation, 0)) Animation::cancel(id);
}

void PresentationLayer::finishTransition(double progress)
{
    m_animation = 0;
    setProgress(progress);
    // The callback is moved out and called last, when the state is already settled. It can
    // therefore start another transition, with its own m_done, without this one clearing it
    // afterwards.
    if (auto done = std::exchange(m_done, nullptr)) done();
}

void PresentationLayer::setContentTakesTouches(bool takes)
{
    // A sheet's frame is the layer's own; a full-size content is the controller's view, which
    // gets back what it had.
    QWidget* shown = m_sheetView ? static_cast<QWidget*>(m_sheetView) : m_content.data();
    // Repeating the same state must do nothing. A second lock would save the lock's own
    // "transparent" value as the earlier one, and unlocking would then leave the content deaf to
    // the mouse.
    if (!shown || takes == !m_contentLocked) return;
    if (!takes) m_contentWasTransparent = shown->testAttribute(Qt::WA_TransparentForMouseEvents);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents, takes ? m_contentWasTransparent : true);
    m_contentLocked = !takes;
}

void PresentationLayer::setContent(QWidget* content)
{
    m_content = content;
    if (!content) return;
    if (m_sheetView) {
        m_sheetView->setContent(content);
    } else {
        content->setParent(this);
        content->show();
    }
    applyGeometry();
}

QWidget* PresentationLayer::takeContent()
{
    // Unlock while m_content is still set, since the full-size case finds its widget through it.
    // This also undoes the lock that animateOut() put on. A full-size content keeps the layer as
    // its parent until the caller moves it, so it must be moved before the layer is deleted.
    setContentTakesTouches(true);
    QWidget* content = m_content;
    if (m_sheetView) m_sheetView->takeContent();
    m_content = nullptr;
    return content;
}

void PresentationLayer::setSafeArea(const QMargins& safeArea)
{
    m_safeArea = safeArea;
    applyGeometry();
}

double PresentationLayer::maximumSheetHeight() const
{
    return SheetGeometry::maximumHeight(QSizeF(size()), QMarginsF(m_safeArea));
}

// With a largest height of 700 and a detent of 350, content that needs 420 gives a sheet of 420,
// and content that needs 900 gives 700. Without any detent heights the sheet takes the largest
// height.
QRect PresentationLayer::restingFrame() const
{
    if (m_mode != Mode::Sheet || !m_sheet) return rect();
    const auto resolved = m_sheet->resolve(maximumSheetHeight());
    double height = resolved.heights.empty() ? maximumSheetHeight() : resolved.heights[resolved.selected];
    // A detent lower than what the content needs (a medium one in a small window) grows to show
    // it whole, as far as the largest height; beyond that the content scrolls.
    if (m_content) height = std::max(height, std::min<double>(ViewOverflowScroll::neededHeight(m_content), maximumSheetHeight()));
    return SheetGeometry::sheetFrame(QSizeF(size()), height).toAlignedRect();
}

QRect PresentationLayer::contentFrame() const
{
    QRect frame = restingFrame();
    frame.translate(0, qRound(m_dragOffset));
    if (m_transition == ModalTransitionStyle::CoverVertical || m_mode == Mode::Sheet) {
        // Travel is measured after the drag offset, so progress 0 puts the top exactly on the
        // layer's bottom edge, dragged or not. In a layer 800 high with the top at 300, travel is
        // 500, and progress 0.25 moves the frame down 375, to 675.
        const int travel = height() - frame.top();
        frame.translate(0, qRound((1.0 - m_progress) * travel));
    }
    return frame;
}

double PresentationLayer::dimmingAlpha() const
{
    if (m_mode != Mode::Sheet || !m_sheet) return 0;
    return m_sheet->dimmingAlpha() * m_progress;
}

void PresentationLayer::applySheetSettings()
{
    if (!m_sheetView || !m_sheet) return;
    m_sheetView->setCornerRadius(m_sheet->cornerRadius());
    m_sheetView->setGrabberVisible(m_sheet->prefersGrabberVisible());
    applyGeometry();
}

void PresentationLayer::applyGeometry()
{
    const QRect frame = contentFrame();
    if (m_sheetView) {
        m_sheetView->setGeometry(frame);
    } else if (m_content) {
        m_content->setGeometry(frame);
    }
    // The backdrop depends on the progress too, so it is repainted even if the frame did not move.
    update();
}

void PresentationLayer::setProgress(double progress)
{
    m_progress = progress;
    // A sheet slides whatever its transition style, so only full-size content fades. At full
    // progress the effect is removed, which also deletes it, and the content is painted directly
    // again; a later fade makes a new one.
    if (m_mode != Mode::Sheet && m_transition == ModalTransitionStyle::CrossDissolve) {
        if (progress >= 1.0) {
            setGraphicsEffect(nullptr);
        } else {
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(this);
                setGraphicsEffect(effect);
            }
            effect->setOpacity(progress);
        }
    }
    applyGeometry();
}

void PresentationLayer::animateIn(bool animated, std::function<void()> done)
{
    // Finish the running animation before m_done is replaced, or its end would call the new
    // callback in place of its own.
    if (m_animation) Animation::finish(m_animation);
    m_done = std::move(done);
    if (!animated) return finishTransition(1.0);
    setProgress(0.0);
    // Cancelled only by abandonTransition(), which wants no call back.
    const Animation::Id id = Animation::run(
        kPresentDuration, 0, AnimationCurve::EaseOut, [this](double p) { setProgress(p); },
        [this](bool finished) {
            if (finished) finishTransition(1.0);
        },
        this);
    // If the animation is already over when run() returns, its end handler has cleared
    // m_animation. Storing the id then would leave it set for good and block drags and dismissal.
    if (Animation::isRunning(id)) m_animation = id;
}

void PresentationLayer::animateOut(bool animated, std::function<void()> done)
{
    if (m_animation) Animation::finish(m_animation);
    m_done = std::move(done);
    // The content stops taking the mouse as soon as it starts to leave, and stays so until
    // takeContent().
    setContentTakesTouches(false);
    if (!animated) return finishTransition(0.0);
    const double from = m_progress;
    const Animation::Id id = Animation::run(
        kDismissDuration, 0, AnimationCurve::EaseIn, [this, from](double p) { setProgress(from * (1.0 - p)); },
        [this](bool finished) {
            if (finished) finishTransition(0.0);
        },
        this);
    // Scaling from the progress at the start avoids a jump: from 0.8, a quarter of the way gives
    // 0.6.
    if (Animation::isRunning(id)) m_animation = id;
}

void PresentationLayer::paintEvent(QPaintEvent*)
{
    const double alpha = dimmingAlpha();
    if (alpha <= 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(alpha * 255)));
}

void PresentationLayer::resizeEvent(QResizeEvent*)
{
    // As frames are derived from the progress, a resize in the middle of an animation simply
    // continues at the new size.
    applyGeometry();
}

bool PresentationLayer::dismissibleByUser() const
{
    if (m_mode != Mode::Sheet || m_animation) return false;
    auto* presented = m_sheet ? m_sheet->presentedViewController() : nullptr;
    return presented && !presented->isModalInPresentation();
}

void PresentationLayer::mousePressEvent(QMouseEvent* event)
{
    // A press beside the sheet lands here, on the dimmed backdrop.
    if (m_mode == Mode::Sheet && event->button() == Qt::LeftButton && !contentFrame().contains(event->position().toPoint())) {
        event->accept();
        if (dismissibleByUser()) emit dismissRequested();
        return;
    }
    event->accept(); // nothing below a presentation takes the press
}

void PresentationLayer::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed in a sheet even when it may not be dismissed. In the other modes it goes
    // on to the base class.
    if (event->key() == Qt::Key_Escape && m_mode == Mode::Sheet) {
        event->accept();
        // A screen pushed inside the sheet goes back first.
        if (ViewController* presented = m_sheet ? m_sheet->presentedViewController() : nullptr; presented && presented->handleBackKey())
            return;
        if (dismissibleByUser()) emit dismissRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PresentationLayer::onDragMoved(double offset)
{
    if (m_animation || !m_sheet) return;
    const double room = maximumSheetHeight() - restingFrame().height();
    // Upwards the drag stops at the largest height: with 700 allowed and 400 resting, -500 becomes
    // -300. Downwards it is free.
    m_dragOffset = std::max(-room, offset);
    applyGeometry();
}

void PresentationLayer::onDragEnded(double offset)
{
    if (m_animation || !m_sheet) return;
    // Applies the last offset with its limit, so the outcome is judged on where the sheet really
    // stands.
    onDragMoved(offset);
    const auto resolved = m_sheet->resolve(maximumSheetHeight());
    const bool dismissible = m_sheet->presentedViewController() && !m_sheet->presentedViewController()->isModalInPresentation();
    const auto outcome = SheetGeometry::dragOutcome(resolved.heights, resolved.selected, m_dragOffset, dismissible);
    if (outcome.dismiss) {
        emit dismissRequested();
        return;
    }
    // Settle at the chosen detent from where the drag left the sheet.
    const int draggedTop = contentFrame().top();
    if (outcome.detentIndex >= 0 && outcome.detentIndex != resolved.selected)
        m_sheet->selectByUser(resolved.detents[outcome.detentIndex].identifier());
    // The top was read before the detent changed, and restingFrame() now answers for the new one.
    // Dragged to 250 with a new resting top of 100, the sheet starts at offset 150, so it does not
    // jump, and at p = 0.4 it stands at 190.
    const double start = draggedTop - restingFrame().top();
    m_dragOffset = start;
    applyGeometry();
    const Animation::Id id = Animation::run(
        kSettleDuration, 0, AnimationCurve::EaseOut,
        [this, start](double p) {
            m_dragOffset = start * (1.0 - p);
            applyGeometry();
        },
        [this](bool) {
            // Unlike the transitions, this ignores how the animation ended, so a settling cut
            // short leaves no offset behind.
            m_animation = 0;
            m_dragOffset = 0;
            applyGeometry();
        },
        this);
    if (Animation::isRunning(id)) m_animation = id;
}

} // namespace ornivel
