/*
 * Draws a rounded track with a filled part over it. setProgress stores the value and asks for a
 * repaint, while painting and the accessibility value both go through shownProgress, so they
 * agree.
 */
#include "features/blocks/results/ProgressBarView.h"

#include "platform/kit/base/Accessibility.h"
#include "ui/style/UIColor.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ornivel {

ProgressBarView::ProgressBarView(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Progress"));
    Accessibility::setProgress(this, 0);
}

void ProgressBarView::setProgress(float progress)
{
    // NaN would pass through std::clamp unchanged and reach the painter; it and infinity count as
    // 0.
    m_progress = std::isfinite(progress) ? progress : 0.0f;
    Accessibility::setProgress(this, shownProgress());
    update();
}

float ProgressBarView::shownProgress() const { return std::clamp(m_progress, 0.0f, 1.0f); }

void ProgressBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(UIColor::orNeutral(UIColor::outlineNonActive()).resolved(this));
    painter.drawRoundedRect(track, radius, radius);
    const double filled = track.width() * shownProgress();
    if (filled <= 0) return;
    painter.setBrush(UIColor::orNeutral(UIColor::primary()).resolved(this));
    // At least as wide as the bar is high, so the ends stay round: 1% of a bar 200 wide is 2,
    // drawn as a dot 6 wide.
    painter.drawRoundedRect(QRectF(track.left(), track.top(), std::max(filled, track.height()), track.height()), radius, radius);
}

} // namespace ornivel
