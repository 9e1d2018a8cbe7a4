#include "ui/tips/HighlightInteractualOverlay.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerAnimation.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPainter>
#include <QPainterPath>

namespace ornivel {

namespace {

QRectF squareAt(const QPointF& centre, double side)
{
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

} // namespace

HighlightInteractualOverlay::HighlightInteractualOverlay(QWidget* host, const QRectF& frame, const QRectF& highlightRect,
                                                         const QString& infoText, double cornerRadius)
    : TipOverlayView(host, frame)
    , m_highlightRect(highlightRect)
    , m_cornerRadius(cornerRadius)
    , m_infoContainer(new QWidget(this))
    , m_infoLabel(new Label(infoText, m_infoContainer))
{
    setObjectName(QStringLiteral("highlightInteractualOverlay"));

    m_infoContainer->setObjectName(QStringLiteral("infoContainer"));
    // The bubble is read as it shows and each time it moves on; the overlay, which holds the keys
    // until the walkthrough ends, is a dialog named by it.
    Accessibility::setRole(m_infoContainer, Accessibility::Role::Notification);
    Accessibility::setRole(this, Accessibility::Role::Dialog);
    Layer& back = LayerHost::of(m_infoContainer).backLayer();
    back.setBackgroundColor(Color(Qt::white));
    back.setCornerRadius(kBubbleCornerRadius);
    back.setMasksToBounds(true);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setNumberOfLines(0);
    m_infoLabel->setTextColor(Color(Qt::black));
    m_infoLabel->setFont(Typography::font(FontFace::Regular, 16));
    setupOverlay();
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { watchKeysOf(now); });
}

HighlightInteractualOverlay::~HighlightInteractualOverlay()
{
    removeTouchShield();
    // The focus leaves the children as the widget goes; this part of it is gone by then.
    disconnect(m_focusWatch);
    if (m_keysWatched) m_keysWatched->removeEventFilter(this);
}

HighlightInteractualOverlay* HighlightInteractualOverlay::show(QWidget* target, const QString& infoText, double cornerRadius)
{
    QWidget* host = hostFor(target);
    if (!host) return nullptr;
    auto* overlay = new HighlightInteractualOverlay(host, QRectF(host->rect()), frameIn(target, host), infoText, cornerRadius);
    overlay->follow(target);
    overlay->QWidget::show();
    return overlay;
}

void HighlightInteractualOverlay::setupOverlay()
{
    relayout();
    addStaticCircles(m_geometry.centre);
    addRippleLayer(m_geometry.centre);
    setupRippleAnimation();
}

void HighlightInteractualOverlay::addStaticCircles(const QPointF& at)
{
    Layer& front = LayerHost::of(this).frontLayer();
    const Color primary = UIColor::orNeutral(UIColor::primary());
    const struct { double radius, opacity; } circles[] = {{10, 0.3}, {20, 0.5}};
    for (const auto& c : circles) {
        auto circle = std::make_shared<Layer>();
        circle->setFrame(squareAt(at, 2 * c.radius));
        circle->setCornerRadius(c.radius);
        circle->setBackgroundColor(primary);
        circle->setOpacity(c.opacity);
        front.addSublayer(circle);
        m_staticCircleLayers << circle;
    }
}

void HighlightInteractualOverlay::addRippleLayer(const QPointF& at)
{
    m_rippleLayer = std::make_shared<Layer>();
    m_rippleLayer->setFrame(squareAt(at, kRippleSide));
    m_rippleLayer->setCornerRadius(kRippleSide / 2);
    m_rippleLayer->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_rippleLayer->setOpacity(0.7);
    LayerHost::of(this).frontLayer().addSublayer(m_rippleLayer);
}

void HighlightInteractualOverlay::setupRippleAnimation()
{
    // The two halves of one group: they start together and run in step, forever.
    const auto start = [this](LayerProperty property, double from, double to, const QString& key) {
        LayerAnimation a = LayerAnimation::basic(property, from, to, kRippleDuration);
        a.curve = AnimationCurve::EaseOut;
        a.repeatCount = LayerAnimation::kRepeatForever;
        a.removedOnCompletion = false;
        m_rippleLayer->addAnimation(std::move(a), key);
    };
    start(LayerProperty::Scale, 1.0, kRippleScale, kRippleKey + QStringLiteral(".scale"));
    start(LayerProperty::Opacity, 1.0, 0.0, kRippleKey + QStringLiteral(".opacity"));
}

void HighlightInteractualOverlay::repositionRipple()
{
    for (const std::shared_ptr<Layer>& circle : m_staticCircleLayers) circle->setPosition(m_geometry.centre);
    if (m_rippleLayer) m_rippleLayer->setPosition(m_geometry.centre);
}

void HighlightInteractualOverlay::updateHighlight(const QString& text, const QRectF& rect)
{
    m_highlightRect = rect.translated(-QPointF(pos()));
    m_moved = true;
    const bool newText = setInfoText(text);
    follow(nullptr);
    if (newText) Accessibility::announce(m_infoContainer);
}

void HighlightInteractualOverlay::updateHighlight(const QString& text, QWidget* target)
{
    m_moved = true;
    const bool newText = setInfoText(text);
    follow(target);
    if (newText) Accessibility::announce(m_infoContainer);
}

bool HighlightInteractualOverlay::setInfoText(const QString& text)
{
    // The same step followed to where its control now stands is not read again.
    if (text == m_infoLabel->text()) return false;
    m_infoLabel->setText(text);
    return true;
}

void HighlightInteractualOverlay::follow(QWidget* target)
{
    setTarget(target);
    KeyboardFocus::setPassage(this, target);
    watchKeysOf(QApplication::focusWidget());
    focusHighlight();
}

bool HighlightInteractualOverlay::inOtherDialog(const QWidget* focused) const
{
    for (const QWidget* w = focused; w && w != this; w = w->parentWidget())
        if (Accessibility::role(w) == Accessibility::Role::Dialog) return true;
    return false;
}

void HighlightInteractualOverlay::focusHighlight()
{
    // The focus stands on what the hole shows, as after a tap in it, so that a screen reader
    // reads the dialog's control; a text box the user types in keeps it as the highlight moves on.
    QWidget* focused = QApplication::focusWidget();
    if (!isVisible() || KeyboardFocus::isWithin(this, focused) || (focused && focused == m_keysWatched)) return;
    // A dialog laid over the window too (a consent form come first) keeps the focus it holds.
    if (inOtherDialog(focused)) return;
    const QList<QWidget*> order = KeyboardFocus::tabOrder(this);
    if (!order.isEmpty()) order.first()->setFocus(Qt::MouseFocusReason);
}

void HighlightInteractualOverlay::watchKeysOf(QWidget* focused)
{
    // A text box keeps Return for itself. Once the highlight has left it (the prompt typed, the
    // generate button next), Return there goes on to the highlighted control.
    if (m_keysWatched) m_keysWatched->removeEventFilter(this);
    m_keysWatched = nullptr;
    const bool text = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused);
    if (!text || !target() || KeyboardFocus::isWithin(this, focused) || window() != focused->window()) return;
    m_keysWatched = focused;
    focused->installEventFilter(this);
}

bool HighlightInteractualOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Asked before the members are made too (the host's children change as the shield is built).
    if (event->type() == QEvent::KeyPress && watched == m_keysWatched && isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            pressTarget();
            return true;
        }
    }
    return TipOverlayView::eventFilter(watched, event);
}

void HighlightInteractualOverlay::relayout()
{
    if (const std::optional<QRectF> frame = targetFrame()) m_highlightRect = *frame;
    m_geometry = HighlightInteractualGeometry::layout(size(), m_highlightRect, m_moved, [this](double width) {
        return double(m_infoLabel->heightForWidth(int(width)));
    });
    m_infoContainer->setGeometry(m_geometry.bubble.toRect());
    const int inset = int(HighlightInteractualGeometry::kLabelInset);
    m_infoLabel->setGeometry(m_infoContainer->rect().adjusted(inset, inset, -inset, -inset));
    repositionRipple();
    QPainterPath hole;
    const double radius = cutOutRadius(m_cornerRadius, HighlightInteractualGeometry::kGrowth);
    hole.addRoundedRect(m_geometry.hole, radius, radius);
    setTouchHole(hole);
    update();
}

void HighlightInteractualOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(QRectF(rect()));
    const double radius = cutOutRadius(m_cornerRadius, HighlightInteractualGeometry::kGrowth);
    dim.addRoundedRect(m_geometry.hole, radius, radius);
    painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, kDimAlpha));
}

void HighlightInteractualOverlay::showEvent(QShowEvent* event)
{
    TipOverlayView::showEvent(event);
    focusHighlight();
    // The bubble is read as it shows with the overlay (its own show event), once: the owner shows
    // the overlay only while nothing covers it.
}

void HighlightInteractualOverlay::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        emit skipRequested();
        return;
    }
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && modifiers == Qt::NoModifier) {
        event->accept();
        pressTarget();
        return;
    }
    TipOverlayView::keyPressEvent(event);
}

} // namespace ornivel
