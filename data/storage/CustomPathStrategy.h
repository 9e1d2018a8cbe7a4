#pragma once

#include "data/storage/PathStrategy.h"

namespace ornivel {

// The album of the folder name the user typed for this save.
class CustomPathStrategy : public PathStrategy {
public:
    explicit CustomPathStrategy(std::optional<QString> userEnterPath) : userEnterPath(std::move(userEnterPath)) {}
    QString buildPath() const override { return albumName(userEnterPath); }

    std::optional<QString> userEnterPath;
};

} // namespace ornivel
