#pragma once

#include "data/records/Style.h"

namespace ornivel {

// What the style picker tells its host, after it has closed: the chosen style (id 0 is no style).
class StyleSelectionDelegate {
public:
    virtual ~StyleSelectionDelegate() = default;
    virtual void didSelectStyle(const Style& style) = 0;
};

} // namespace ornivel
