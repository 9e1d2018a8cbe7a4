#pragma once

namespace ornivel {

// The row the user picked on the customise sheet.
enum class CustomizeableSettingType { FaceFix, Upscale, ImageRemix };

} // namespace ornivel
