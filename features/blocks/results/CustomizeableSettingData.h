#pragma once

#include "platform/core/Image.h"

#include <QString>

#include <optional>

namespace ornivel {

// How one row of the customise-result sheet looks.
struct CustomizeableSettingData {
    QString name;
    std::optional<Image> image;
};

} // namespace ornivel
