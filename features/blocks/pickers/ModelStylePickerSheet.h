#pragma once

#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/kit/controllers/SheetDetent.h"

#include <memory>

namespace ornivel {

class ViewController;

// What the pickers and their confirmation share: the sheet they are shown in, and the use cases
// they take from the program's container.
namespace ModelStylePickerSheet {

// A page sheet with this detent only and a visible grabber.
void apply(ViewController& controller, const SheetDetent& detent);

// The container's instance; none when the program has no container.
template <typename T>
std::shared_ptr<T> resolve()
{
    Container* container = SharedContainer::tryGet();
    return container ? container->resolve<T>() : nullptr;
}

} // namespace ModelStylePickerSheet
} // namespace ornivel
