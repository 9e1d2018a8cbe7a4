#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/IndexPath.h"

#include <optional>

namespace ornivel {

// What a result page shows, asked per page for the selected picture of its collection. A page
// that is not there gives none or false.
class PreviewResultImageCellDataSource {
public:
    virtual ~PreviewResultImageCellDataSource() = default;

    virtual std::optional<Image> originalImage(const std::optional<IndexPath>& path) = 0;
    virtual std::optional<Image> primaryImage(const std::optional<IndexPath>& path) = 0;
    virtual bool isNsfw(const std::optional<IndexPath>& path) = 0;
    virtual bool hasFeedback(const std::optional<IndexPath>& path) = 0;
};

} // namespace ornivel
