#pragma once

#include "platform/kit/base/TraitCollection.h"

namespace ornivel {

// A widget that decides the traits of everything drawn inside it (a kit window). Lets the leaf
// classes find the style a widget is drawn in without knowing windows or controllers.
class TraitEnvironment {
public:
    virtual ~TraitEnvironment() = default;
    virtual TraitCollection traitCollection() const = 0;
};

} // namespace ornivel
