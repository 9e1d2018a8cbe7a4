#pragma once

#include "features/onboarding/PlaceholderScreen.h"

namespace ornivel {

// The image-settings sheet (save format, ask when downloading); for now its heading only.
class ImageSettingsViewController : public PlaceholderScreen {
    Q_OBJECT
public:
    ImageSettingsViewController();
};

} // namespace ornivel
