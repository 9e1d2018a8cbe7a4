/*
 * Stores the settings of one sheet and turns its detents into sorted heights for a given space.
 * Setters correct their input and emit changed(), while a choice made by dragging comes in through
 * selectByUser() and is also reported to the outside.
 */
#include "platform/kit/controllers/SheetPresentationController.h"

#include "platform/kit/controllers/ViewController.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ornivel {

// The presented controller is the QObject parent: it owns this object, and
// presentedViewController() reads it back from there.
SheetPresentationController::SheetPresentationController(ViewController* presented) : QObject(presented) {}

ViewController* SheetPresentationController::presentedViewController() const
{
    return qobject_cast<ViewController*>(parent());
}

QList<SheetDetent> SheetPresentationController::detents() const
{
    return m_detents.isEmpty() ? QList<SheetDetent>{SheetDetent::large()} : m_detents;
}

void SheetPresentationController::setDetents(const QList<SheetDetent>& detents)
{
    m_detents.clear();
    // Detents compare by identifier, so the first of two with the same one is kept.
    for (const auto& d : detents)
        if (!m_detents.contains(d)) m_detents.append(d);
    emit changed();
}

void SheetPresentationController::setPrefersGrabberVisible(bool visible)
{
    if (visible == m_grabberVisible) return;
    m_grabberVisible = visible;
    emit changed();
}

void SheetPresentationController::setPreferredCornerRadius(std::optional<double> radius)
{
    // A negative or non-finite radius counts as unset, and cornerRadius() then gives the default.
    if (radius && (!std::isfinite(*radius) || *radius < 0)) radius.reset();
    m_cornerRadius = radius;
    emit changed();
}

void SheetPresentationController::setDimmingAlpha(double alpha)
{
    // 1.5 becomes 1, while NaN or infinity gives the default.
    m_dimmingAlpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : kDefaultDimmingAlpha;
    emit changed();
}

void SheetPresentationController::setSelectedDetentIdentifier(const QString& identifier)
{
    if (identifier == m_selected) return;
    m_selected = identifier;
    emit changed();
}

void SheetPresentationController::selectByUser(const QString& identifier)
{
    if (identifier == m_selected) return;
    m_selected = identifier;
    emit changed();
    emit selectedDetentIdentifierChanged(identifier);
}

SheetPresentationController::Resolved SheetPresentationController::resolve(double maximumHeight) const
{
    const QList<SheetDetent> all = detents();
    std::vector<int> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices and leaves the list alone; equal heights keep their given order. Large then
    // medium at a maximum of 400 gives the order 1, 0 and heights 200, 400.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return all[a].resolvedHeight(maximumHeight) < all[b].resolvedHeight(maximumHeight);
    });
    Resolved out;
    for (int i : order) {
        out.detents.push_back(all[i]);
        out.heights.push_back(all[i].resolvedHeight(maximumHeight));
    }
    // An identifier that matches no detent also leaves the smallest selected.
    out.selected = 0;
    for (int i = 0; i < int(out.detents.size()); ++i)
        if (out.detents[i].identifier() == m_selected) out.selected = i;
    return out;
}

// Created on first use and then kept, but returned only while the style is a sheet style.
SheetPresentationController* ViewController::sheetPresentationController()
{
    if (!isSheetStyle(m_presentationStyle)) return nullptr;
    if (!m_sheet) m_sheet = new SheetPresentationController(this);
    return m_sheet;
}

} // namespace ornivel
