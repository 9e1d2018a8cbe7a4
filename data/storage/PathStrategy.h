#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// Names the photo-library album a result is saved into.
class PathStrategy {
public:
    virtual ~PathStrategy() = default;
    virtual QString buildPath() const = 0;

    // "Ornivel_" followed by the folder name when there is one (an empty name gives "Ornivel_"),
    // else "Ornivel". The photo library makes the title one safe folder name.
    static QString albumName(const std::optional<QString>& folderName)
    {
        return folderName ? QStringLiteral("Ornivel_") + *folderName : QStringLiteral("Ornivel");
    }
};

} // namespace ornivel
