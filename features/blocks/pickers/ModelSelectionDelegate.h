#pragma once

#include "data/records/Model.h"

namespace ornivel {

// What the model picker tells its host, always after it has closed. On a switch that drops the
// reference image, removeUnclipImage() comes first, then didSelectModel().
class ModelSelectionDelegate {
public:
    virtual ~ModelSelectionDelegate() = default;
    virtual void didSelectModel(const Model& model) = 0;
    virtual void removeUnclipImage() = 0;
};

} // namespace ornivel
