#include "ui/dialogs/SnackBarView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewPins.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace ornivel {

SnackBarView::SnackBarView(QWidget* parent) : QWidget(parent), m_messageLabel(new Label(this))
{
    setObjectName(QStringLiteral("snackBarView"));
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // The focus stays where it is: the line is a notice, read as it shows.
    Accessibility::setRole(m_messageLabel, Accessibility::Role::Notification);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_messageLabel->setTextColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(m_messageLabel);
    ViewAlpha::setAlpha(this, 0);
    m_messageLabel->hide();
    applyHeight(*m_height);
}

void SnackBarView::paintEvent(QPaintEvent*)
{
    if (height() <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, UIColor::orNeutral(UIColor::onSurface()).resolved(this));
}

void SnackBarView::setHeightConstraint(std::optional<double> height)
{
    m_height = height;
    if (m_height) {
        applyHeight(*m_height);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        updateGeometry();
    }
}

QSize SnackBarView::sizeHint() const
{
    const QSize content = QWidget::sizeHint();
    return m_height ? QSize(content.width(), int(std::lround(*m_height))) : content;
}

void SnackBarView::applyHeight(double height)
{
    m_height = height;
    setFixedHeight(int(std::lround(height)));
    // The superview lays out at once: through its layout, or through the bar's pins.
    if (auto* pins = ViewPins::find(this)) pins->apply();
    if (QWidget* superview = parentWidget(); superview && superview->layout()) superview->layout()->activate();
}

void SnackBarView::show(const QString& message, std::function<void()> completion)
{
    m_messageLabel->setText(message);
    // On show already (a second message while the first holds), it is read again.
    if (m_messageLabel->isVisible()) Accessibility::announce(m_messageLabel);
    m_messageLabel->show();
    const double fromAlpha = ViewAlpha::alpha(this);
    const std::optional<double> fromHeight = m_height;
    QPointer<SnackBarView> guard(this);
    Animation::run(
        kShowDuration, 0, AnimationCurve::EaseInOut,
        [this, fromAlpha, fromHeight](double p) {
            ViewAlpha::setAlpha(this, fromAlpha + (1.0 - fromAlpha) * p);
            if (fromHeight) applyHeight(*fromHeight + (kOpenHeight - *fromHeight) * p);
        },
        [guard, completion](bool) {
            if (guard) guard->hide(completion);
        },
        this);
}

void SnackBarView::hide(std::function<void()> completion)
{
    QPointer<SnackBarView> guard(this);
    auto fromAlpha = std::make_shared<std::optional<double>>();
    Animation::run(
        kHideDuration, kHoldDuration, AnimationCurve::EaseOut,
        [this, fromAlpha](double p) {
            // The fade starts from wherever the bar is when the hold is over.
            if (!*fromAlpha) *fromAlpha = ViewAlpha::alpha(this);
            ViewAlpha::setAlpha(this, **fromAlpha * (1.0 - p));
        },
        [guard, completion](bool) {
            if (!guard) return;
            // Faded out, its line is read nowhere either; a show that came meanwhile keeps it.
            if (ViewAlpha::alpha(guard) <= 0.0) guard->m_messageLabel->hide();
            if (guard->m_height) guard->applyHeight(0);
            if (completion) completion();
        },
        this);
}

} // namespace ornivel
