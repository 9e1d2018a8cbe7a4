#pragma once

namespace ornivel {

// A row of the customise-result sheet. Its own order, not ResultCustomizationType's.
enum class CustomizeableSettingType { FaceFix, Upscale, ImageRemix };

} // namespace ornivel
