#pragma once

#include <QString>

namespace ornivel {

// The host of an aspect-ratio strip.
class aspectViewDelegate {
public:
    virtual ~aspectViewDelegate() = default;
    // The chosen entry's ratio text, "1:1" for an entry without one.
    virtual void aspectRatioDidChange(const QString& ratio) = 0;
    virtual void aspectRatioPinDidChange(bool pinned) = 0;
};

} // namespace ornivel
