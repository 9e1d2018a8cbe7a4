#pragma once

#include "platform/core/Image.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace ornivel {

// What the thumbnail row asks of the component that owns it.
class CollectionRowChildControllerDelegate {
public:
    virtual ~CollectionRowChildControllerDelegate() = default;

    virtual void selectImage(qsizetype index) = 0;
    virtual void requestImageDeletion(qsizetype index) = 0;
    // All pictures of all collections.
    virtual qsizetype totalImagesCount() = 0;
    virtual std::optional<Image> imageForPath(const QString& path) = 0;
};

} // namespace ornivel
