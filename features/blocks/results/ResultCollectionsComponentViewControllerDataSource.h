#pragma once

#include "platform/core/Image.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

class ResultCollectionsComponentViewController;

// The embedding screen answers picture look-ups by result-file name.
class ResultCollectionsComponentViewControllerDataSource {
public:
    virtual ~ResultCollectionsComponentViewControllerDataSource() = default;

    // None when the file is missing or cannot be decoded.
    virtual std::optional<Image> imageForPath(ResultCollectionsComponentViewController& component, const QString& path) = 0;
    virtual std::optional<QList<Image>> imagesForPaths(ResultCollectionsComponentViewController& component,
                                                       const QList<QString>& paths) = 0;
};

} // namespace ornivel
