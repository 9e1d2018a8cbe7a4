/*
 * Draws a flat rounded progress bar 6 units high. The setters store a value or a tint and schedule
 * a repaint, and painting resolves both colours against this widget each time.
 */
#include "features/blocks/prompt/photo_to_prompt/PGProgressBar.h"

#include "platform/kit/base/Accessibility.h"
#include "ui/style/UIColor.h"

#include <QPainter>

#include <algorithm>

namespace ornivel {

PGProgressBar::PGProgressBar(QWidget* parent) : QWidget(parent), m_tint(UIColor::orNeutral(UIColor::primary()))
{
    setFixedHeight(6);
    setAccessibleName(tr("Progress"));
    Accessibility::setProgress(this, 0);
}

void PGProgressBar::setProgress(float progress)
{
    m_progress = progress;
    Accessibility::setProgress(this, progress);
    update();
}

void PGProgressBar::setProgressTintColor(const Color& color)
{
    m_tint = color;
    update();
}

void PGProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setBrush(UIColor::orNeutral(UIColor::surfaceContainerHighest()).resolved(this));
    painter.drawRoundedRect(track, radius, radius);
    // The stored value is not clamped, only the drawn one: 1.2 fills the whole track while
    // progress() still returns 1.2. At 0.25 a track 200 wide gets a fill of 50.
    const double shown = std::clamp(double(m_progress), 0.0, 1.0);
    if (shown <= 0) return;
    painter.setBrush(m_tint.resolved(this));
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * shown, track.height())), radius, radius);
}

} // namespace ornivel
