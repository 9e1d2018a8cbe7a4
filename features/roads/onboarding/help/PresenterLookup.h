#pragma once

#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

// The screen that asked for a sheet, for openers that present by identifier and cannot set a
// delegate: the presenting controller or, through its containers and children, the first
// controller on screen under it that adopts T.
template <typename T>
T* findPresenterAdopting(ViewController* presenting)
{
    if (!presenting) return nullptr;
    if (auto* found = dynamic_cast<T*>(presenting)) return found;
    if (auto* navigation = qobject_cast<NavigationController*>(presenting))
        return findPresenterAdopting<T>(navigation->topViewController());
    if (auto* tabs = qobject_cast<TabBarController*>(presenting))
        return findPresenterAdopting<T>(tabs->selectedViewController());
    for (const auto& child : presenting->children())
        if (T* found = findPresenterAdopting<T>(child.get())) return found;
    return nullptr;
}

} // namespace ornivel
