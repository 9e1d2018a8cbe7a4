#pragma once

#include "data/storage/PathStrategy.h"

#include <memory>

namespace ornivel {

// Chooses the typed folder when the user is asked at each download, the stored default otherwise.
class ImageSavePathBuilder {
public:
    ImageSavePathBuilder(bool setAsDefault, std::shared_ptr<PathStrategy> customPathStrategy,
                         std::shared_ptr<PathStrategy> defaultPathStrategy)
        : setAsDefault(setAsDefault),
          customPathStrategy(std::move(customPathStrategy)),
          defaultPathStrategy(std::move(defaultPathStrategy))
    {
    }

    QString buildPath() const
    {
        return setAsDefault ? customPathStrategy->buildPath() : defaultPathStrategy->buildPath();
    }

    bool setAsDefault;
    std::shared_ptr<PathStrategy> customPathStrategy;
    std::shared_ptr<PathStrategy> defaultPathStrategy;
};

} // namespace ornivel
