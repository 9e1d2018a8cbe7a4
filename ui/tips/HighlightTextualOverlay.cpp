#include "ui/tips/HighlightTextualOverlay.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Scheduler.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/ImageTint.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/tips/HighlightOverlayContent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ornivel {

HighlightTextualOverlay::Options HighlightTextualOverlay::Options::settingComponent(const std::optional<QString>& infoTextLabel)
{
    Options o;
    o.doShowNotch = true;
    o.doShowTransparentArea = false;
    o.infoTextLabel = infoTextLabel;
    o.cornerRadius = 20;
    return o;
}

HighlightTextualOverlay::Options HighlightTextualOverlay::Options::promptButton(const Image& buttonImage)
{
    Options o;
    o.image = buttonImage;
    o.padding = 5;
    o.cornerRadius = 20;
    return o;
}

HighlightTextualOverlay::Options HighlightTextualOverlay::Options::resultAction()
{
    Options o;
    o.doShowNotch = true;
    o.cornerRadius = 17;
    return o;
}

HighlightTextualOverlay::HighlightTextualOverlay(QWidget* host, const QRectF& frame, const QRectF& transparentRect,
                                                 HighlightOverlayContent* overlayContent, const Options& options)
    : TipOverlayView(host, frame)
    , m_options(options)
    , m_requestedRect(transparentRect)
    , m_content(overlayContent)
{
    setObjectName(QStringLiteral("highlightTextualOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    const double p = m_options.padding;
    m_transparentRect = m_requestedRect.adjusted(-p, -p, p, p);

    m_infoContainer = new QWidget(this);
    m_infoContainer->setObjectName(QStringLiteral("infoContainer"));
    // The bubble becomes a notice, read once, when its texts are in (showEvent); the overlay,
    // which holds the keys until the tip is closed, is a dialog named by it.
    Accessibility::setRole(this, Accessibility::Role::Dialog);
    Layer& back = LayerHost::of(m_infoContainer).backLayer();
    back.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerMedium()));
    back.setCornerRadius(HighlightTextualGeometry::kBubbleCornerRadius);
    back.setMasksToBounds(true);

    addInfoIcon();
    setupInfoContent();
    relayout();
}

HighlightTextualOverlay::~HighlightTextualOverlay()
{
    removeTouchShield();
}

HighlightTextualOverlay* HighlightTextualOverlay::show(QWidget* target, HighlightOverlayContent* overlayContent,
                                                       const Options& options)
{
    QWidget* host = hostFor(target);
    if (!host) return nullptr;
    auto* overlay = new HighlightTextualOverlay(host, QRectF(host->rect()), frameIn(target, host), overlayContent, options);
    overlay->setTarget(target);
    // However the control was pressed, its press answers the tip.
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        connect(button, &QAbstractButton::clicked, overlay, [overlay] {
            if (overlay->isVisible()) overlay->answer();
        });
    overlay->m_previousFocus = host->focusWidget(); // the window's, whether or not it is active
    overlay->QWidget::show();
    overlay->raise();
    overlay->holdKeysOnTarget();
    return overlay;
}

void HighlightTextualOverlay::holdKeysOnTarget()
{
    // The keys stay on the control the tip explains, the one its cut-out shows, as a dialog's
    // on its button: the ring and a screen reader are where the press left them, Tab goes
    // nowhere else, Return and Space there press the control, and Escape answers the tip.
    KeyboardFocus::setPassage(this, target());
    const QList<QWidget*> stops = KeyboardFocus::tabOrder(this);
    for (QWidget* stop : stops) {
        stop->installEventFilter(this);
        m_keysHeld << stop;
    }
    if (stops.isEmpty()) setFocus(Qt::OtherFocusReason);
    else if (!stops.contains(QApplication::focusWidget())) stops.first()->setFocus(Qt::OtherFocusReason);
}

void HighlightTextualOverlay::releaseKeys()
{
    for (const QPointer<QWidget>& stop : std::as_const(m_keysHeld))
        if (stop) stop->removeEventFilter(this);
    m_keysHeld.clear();
    KeyboardFocus::setPassage(this, nullptr);
}

void HighlightTextualOverlay::setDelegate(std::shared_ptr<HighlightTextualOverlayViewDelegate> delegate)
{
    m_strongDelegate = std::move(delegate);
    m_weakDelegate.reset(nullptr);
}

void HighlightTextualOverlay::setDelegate(HighlightTextualOverlayViewDelegate* delegate)
{
    m_strongDelegate.reset();
    m_weakDelegate.reset(delegate);
}

HighlightTextualOverlayViewDelegate* HighlightTextualOverlay::delegate() const
{
    return m_strongDelegate ? m_strongDelegate.get() : m_weakDelegate.get();
}

void HighlightTextualOverlay::addInfoIcon()
{
    if (!m_options.infoTextLabel) return;
    delete m_iconImageView;
    delete m_infoLabel;
    m_iconImageView = new ImageView(ImageAssets::named(QStringLiteral("info.circle")), this);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
    m_iconImageView->setTintColor(Color(Qt::white));
    m_iconImageView->setContentMode(ContentMode::ScaleAspectFit);
    m_iconImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_infoLabel = new Label(*m_options.infoTextLabel, this);
    m_infoLabel->setObjectName(QStringLiteral("infoTextLabel"));
    m_infoLabel->setTextColor(UIColor::orNeutral(UIColor::surfaceContainerFixed()));
    m_infoLabel->setFont(Typography::font(FontFace::SemiBold, kInfoLabelPointSize));
    m_infoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HighlightTextualOverlay::setupInfoContent()
{
    if (!m_content) return;
    QWidget* view = m_content->overlayView();
    if (!view) return;
    view->setParent(m_infoContainer);
    m_contentView = view;
    view->installEventFilter(this);
    view->show();
}

double HighlightTextualOverlay::contentHeight() const
{
    QWidget* view = m_content ? m_content->overlayView() : nullptr;
    if (!view) return 0;
    const int width = int(HighlightTextualGeometry::bubbleWidth(size()));
    return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

void HighlightTextualOverlay::relayout()
{
    if (const std::optional<QRectF> frame = targetFrame()) {
        const double p = m_options.padding;
        m_transparentRect = frame->adjusted(-p, -p, p, p);
    }
    m_geometry = HighlightTextualGeometry::layout(size(), m_transparentRect, contentHeight());
    m_infoContainer->setGeometry(m_geometry.bubble.toRect());
    if (QWidget* view = m_content ? m_content->overlayView() : nullptr) view->setGeometry(m_infoContainer->rect());
    if (m_iconImageView) {
        m_iconImageView->setGeometry(m_transparentRect.toRect());
        // A name too long for the room left of the icon (a wide fallback face) is drawn smaller.
        m_infoLabel->setFont(Typography::font(FontFace::SemiBold, kInfoLabelPointSize));
        m_infoLabel->adjustSize();
        // A face's sizes do not scale its widths exactly (hinting, whole pixels): the size is
        // brought down until the whole name fits, so that it is never cut.
        const double room = m_transparentRect.left() - HighlightTextualGeometry::kLabelGap - HighlightTextualGeometry::kBubbleInset;
        const double smallest = kInfoLabelPointSize * HighlightTextualGeometry::kLabelMinScale;
        double points = kInfoLabelPointSize * HighlightTextualGeometry::infoLabelScale(m_transparentRect, m_infoLabel->width());
        while (points < kInfoLabelPointSize) {
            m_infoLabel->setFont(Typography::font(FontFace::SemiBold, points));
            m_infoLabel->adjustSize();
            if (m_infoLabel->width() <= room || points <= smallest) break;
            points = std::max(smallest, points - 0.5);
        }
        m_infoLabel->setGeometry(
            HighlightTextualGeometry::infoLabelFrame(m_transparentRect, m_infoLabel->size()).toRect());
    }
    QPainterPath hole;
    const double radius = cutOutRadius(m_options.cornerRadius, m_options.padding);
    hole.addRoundedRect(m_transparentRect, radius, radius);
    setTouchHole(hole);
    update();
}

void HighlightTextualOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cutOut;
    const double radius = cutOutRadius(m_options.cornerRadius, m_options.padding);
    cutOut.addRoundedRect(m_transparentRect, radius, radius);
    QPainterPath dim;
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(QRectF(rect()));
    if (m_options.doShowTransparentArea) dim.addPath(cutOut);
    painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, kDimAlpha));

    if (m_options.addLayerAndImage && !m_options.image.isNull()) {
        painter.fillPath(cutOut, UIColor::orNeutral(UIColor::primary()).resolved(this));
        const QRectF area = m_transparentRect.adjusted(kImageInset, kImageInset, -kImageInset, -kImageInset);
        // White on the light theme's primary; the dark theme's primary is light, so its own
        // content colour keeps the picture readable there.
        const QColor ink = UIColor::onPrimary() ? UIColor::onPrimary()->resolved(this) : QColor(Qt::white);
        const QImage picture = ImageTint::tinted(m_options.image.oriented(), ink);
        QSizeF fitted = m_options.image.size();
        fitted.scale(area.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
    if (m_options.doShowNotch && !m_geometry.notch.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIColor::orNeutral(UIColor::surfaceContainerMedium()).resolved(this));
        painter.drawPolygon(m_geometry.notch);
    }
}

void HighlightTextualOverlay::reportOutsideTap(const QPointF& at)
{
    emit tapSwallowed(at);
    answer();
}

void HighlightTextualOverlay::answer()
{
    MainQueue::asyncAfter(kReportDelay, this, [this] {
        // A strong delegate may let this overlay go while it answers.
        std::shared_ptr<HighlightTextualOverlayViewDelegate> keep = m_strongDelegate;
        if (HighlightTextualOverlayViewDelegate* d = delegate()) d->overlayDidTapOutside();
    });
}

void HighlightTextualOverlay::touchSwallowed(const QPointF& at)
{
    // A press on the bubble is still inside the bubble.
    if (m_infoContainer->geometry().contains(at.toPoint())) return;
    reportOutsideTap(at);
}

void HighlightTextualOverlay::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // A key held down since it brought the tip repeats no press through it.
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_shownAt >= 0 && Scheduler::current().now() - m_shownAt >= kReadTime) reportOutsideTap(m_transparentRect.center());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The keys a tap in the cut-out stands for: the control acts, and its press answers the tip.
        pressTarget();
        break;
    default:
        break;
    }
}

void HighlightTextualOverlay::showEvent(QShowEvent* event)
{
    TipOverlayView::showEvent(event);
    m_shownAt = Scheduler::current().now();
    // The content sets its texts on the next turn: read before, the bubble would be an empty
    // notice, and read by its showing and again here, twice.
    MainQueue::async(this, [this] {
        if (!isVisible()) return;
        Accessibility::setRole(m_infoContainer, Accessibility::Role::Notification);
        Accessibility::announce(m_infoContainer);
    });
}

void HighlightTextualOverlay::hideEvent(QHideEvent* event)
{
    TipOverlayView::hideEvent(event);
    // Answered on the control it explains, the keys stay there: that is where the press that
    // brought the tip was aimed, not where the focus stood before it.
    QWidget* focused = QApplication::focusWidget();
    const bool onTarget = focused && focused->isVisible() && focused != this && !isAncestorOf(focused)
                          && KeyboardFocus::isWithin(this, focused);
    releaseKeys();
    if (!onTarget && m_previousFocus && m_previousFocus->isVisible()) m_previousFocus->setFocus(Qt::OtherFocusReason);
}

bool HighlightTextualOverlay::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) && isVisible()
        && m_keysHeld.contains(qobject_cast<QWidget*>(watched))) {
        // The tip presses the control for these keys, as a tap in the cut-out would, once for a
        // press and release (a button pressed by Space would click again as it is released);
        // Tab and the rest go on as they would.
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (type == QEvent::ShortcutOverride) key->accept();
            else if (type == QEvent::KeyPress) keyPressEvent(key);
            return true;
        default:
            break;
        }
    }
    // The view kept when it was set up, not asked of the content: the content is that view, and
    // the filter also sees the events of its destruction.
    if (event->type() == QEvent::LayoutRequest && watched == m_contentView)
        MainQueue::async(this, [this] { relayout(); });
    return TipOverlayView::eventFilter(watched, event);
}

} // namespace ornivel
