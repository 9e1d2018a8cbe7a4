#pragma once

#include <memory>

class QWidget;

namespace ornivel {

class BarButtonItem;
class ViewController;

// Containment and navigation-bar helpers of every screen.

// The screen one place below self in its navigation stack; none when self is not in a
// navigation stack or is its first screen.
ViewController* previousViewController(const ViewController& self);

// Makes child a child of self with its view filling the container (all four edges pinned).
void embedChild(ViewController& self, const std::shared_ptr<ViewController>& child, QWidget* container);

// Adds an item after the navigation item's existing right (left) items, animated; the first item
// is set without animation.
void appendRightBarButtonItem(ViewController& self, const std::shared_ptr<BarButtonItem>& item);
void appendLeftBarButtonItem(ViewController& self, const std::shared_ptr<BarButtonItem>& item);

} // namespace ornivel
