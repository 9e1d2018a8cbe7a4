#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QWidget;

namespace ornivel {

class ScrollView;

// Placing views, as the screens ask for it. Each rule is kept by the placed view (ViewPins) and
// followed on every resize; functions that return the view let calls be chained.

// Adds view to container and pins its four edges to the container's, each `inset` inside; a
// container without a layout of its own then reports the view's minimum (PinnedContentLayout).
void addAndPin(QWidget* view, QWidget* container, double inset = 0);
// Pins the four edges inside the superview by the insets (positive moves inward); a view without
// a superview is left as it is.
QWidget* pinToSuperview(QWidget* view, const std::optional<QMarginsF>& insets = std::nullopt);
// Adds view to container and pins its edges to the container's.
void pinSubview(QWidget* view, QWidget* container);
QWidget* centerInSuperview(QWidget* view);
QWidget* constrainSize(QWidget* view, double width, double height);
// Drops the rules the view holds itself (its width and height); rules that tie it to other views
// stay, as do the rules of its subviews.
QWidget* deactivateOwnConstraints(QWidget* view);

// The largest rectangle of the ratio (width / height) inside a container of that size, centred.
// Nothing when the container is empty or the ratio is not positive and finite.
std::optional<QRectF> aspectFitRect(const QSizeF& container, double ratio);
// Sizes the view to aspectFitRect and centres it on the container (an ancestor of the view). An
// empty container logs a line and changes nothing.
void aspectFitInside(QWidget* view, QWidget* container, double ratio);

// A scroll view without indicators filling the receiver, holding content that keeps the
// receiver's height and scrolls sideways (Qt::Horizontal) or keeps its width and scrolls up and
// down (Qt::Vertical).
ScrollView* addScrollView(QWidget* receiver, Qt::Orientation axis, QWidget* content);

} // namespace ornivel
