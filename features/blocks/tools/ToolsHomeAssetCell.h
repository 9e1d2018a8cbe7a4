#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

// A decorative placeholder tile of the face-swap home's asset grid.
class ToolsHomeAssetCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ToolsHomeAssetCell";

    explicit ToolsHomeAssetCell(QWidget* parent = nullptr);
};

} // namespace ornivel
