#include "platform/kit/focus/ArrowFocus.h"

#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/UserInteraction.h"

#include <QAbstractButton>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace ornivel {

namespace {

// The row the arrows move from: the focused row, or the row that only frames the focused
// button. A control of its own inside a row (a text field, a slider, a row's Delete) keeps them.
QWidget* rowOf(QWidget* focused)
{
    if (FocusRows::isRow(focused)) return focused;
    if (!qobject_cast<QAbstractButton*>(focused) && !KeyboardFocus::isTapTarget(focused)) return nullptr;
    for (QWidget* w = focused->parentWidget(); w; w = w->parentWidget())
        if (FocusRows::isRow(w)) return ControlContent::isHollow(w) ? w : nullptr;
    return nullptr;
}

// The stop a row gives: itself, else the control it frames.
QWidget* stopOf(QWidget* row)
{
    if ((row->focusPolicy() & Qt::TabFocus) || KeyboardFocus::isTapTarget(row)) return row;
    const QList<QWidget*> inside = KeyboardFocus::tabOrder(row);
    return inside.isEmpty() ? nullptr : inside.first();
}

// How far along the direction, and how far across it, the frame lies from the one left; none
// when it does not lie beyond the one left that way.
struct Distance {
    bool across = false; // it lies beside the row of the one left, not in line with it
    double along = 0;
    double centres = 0;
    bool operator<(const Distance& other) const
    {
        return std::tie(across, along, centres) < std::tie(other.across, other.along, other.centres);
    }
};

std::optional<Distance> distance(const QRectF& from, const QRectF& to, int key)
{
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const double centre = vertical ? to.center().y() : to.center().x();
    const double edge = vertical ? (forward ? from.bottom() : from.top()) : (forward ? from.right() : from.left());
    if (forward ? centre <= edge : centre >= edge) return std::nullopt;
    Distance d;
    d.along = vertical ? (forward ? to.top() - from.bottom() : from.top() - to.bottom())
                       : (forward ? to.left() - from.right() : from.left() - to.right());
    d.across = vertical ? (to.right() <= from.left() || to.left() >= from.right())
                        : (to.bottom() <= from.top() || to.top() >= from.bottom());
    d.centres = vertical ? std::abs(to.center().x() - from.center().x()) : std::abs(to.center().y() - from.center().y());
    return d;
}

// Of the frames, the nearest beyond the one left that way.
template <typename Item>
std::optional<Item> nearestThatWay(const QRectF& from, const QList<std::pair<Item, QRectF>>& frames, const Item& left, int key)
{
    std::optional<Item> nearest;
    Distance best;
    for (const auto& [item, frame] : frames) {
        const std::optional<Distance> d = item == left ? std::nullopt : distance(from, frame, key);
        if (d && (!nearest || *d < best)) nearest = item, best = *d;
    }
    return nearest;
}

constexpr char kList[] = "ornivelArrowList";

QRectF frameIn(const QWidget* widget, const QWidget* list)
{
    return QRectF(QRect(widget->mapTo(list, QPoint(0, 0)), widget->size()));
}

// The arrows in a list marked as one: to the nearest of its controls that way.
bool moveInList(QWidget* focused, int key)
{
    if (!qobject_cast<QAbstractButton*>(focused) && !KeyboardFocus::isTapTarget(focused)) return false;
    QWidget* list = focused->parentWidget();
    while (list && !ArrowFocus::isList(list)) list = list->parentWidget();
    if (!list) return false;
    QList<std::pair<QWidget*, QRectF>> frames;
    for (QWidget* stop : KeyboardFocus::tabOrder(list))
        if (UserInteraction::takesTouches(stop)) frames.append({stop, frameIn(stop, list)});
    const std::optional<QWidget*> nearest = nearestThatWay(frameIn(focused, list), frames, focused, key);
    if (!nearest) return false;
    (*nearest)->setFocus(Qt::TabFocusReason);
    KeyboardFocus::scrollIntoView(*nearest);
    return true;
}

} // namespace

void ArrowFocus::markList(QWidget* list)
{
    if (list) list->setProperty(kList, true);
}

bool ArrowFocus::isList(const QWidget* widget)
{
    return widget && widget->property(kList).toBool();
}

bool ArrowFocus::move(QWidget* focused, int key)
{
    if (!focused || (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)) return false;
    QWidget* row = rowOf(focused);
    FocusRows* rows = row ? FocusRows::around(row) : nullptr;
    if (!rows) return moveInList(focused, key);
    if (rows->turnsPages()) return false;
    const std::optional<IndexPath> item = rows->itemOfRow(row);
    if (!item) return false;
    const QList<std::pair<IndexPath, QRectF>> frames = rows->itemFrames();
    std::optional<QRectF> from;
    for (const auto& [path, frame] : frames)
        if (path == *item) from = frame;
    if (!from) return false;
    const std::optional<IndexPath> nearest = nearestThatWay(*from, frames, *item, key);
    if (!nearest) return false;
    QWidget* next = rows->bringRow(*nearest);
    QWidget* stop = next ? stopOf(next) : nullptr;
    if (!stop || !UserInteraction::takesTouches(stop)) return false;
    stop->setFocus(Qt::TabFocusReason);
    KeyboardFocus::scrollIntoView(stop);
    return true;
}

} // namespace ornivel
