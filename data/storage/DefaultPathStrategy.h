#pragma once

#include "data/storage/PathStrategy.h"

namespace ornivel {

// The album of the stored default save folder.
class DefaultPathStrategy : public PathStrategy {
public:
    explicit DefaultPathStrategy(std::optional<QString> storagePath) : storagePath(std::move(storagePath)) {}
    QString buildPath() const override { return albumName(storagePath); }

    std::optional<QString> storagePath;
};

} // namespace ornivel
