#pragma once

#include "features/onboarding/PlaceholderScreen.h"

namespace ornivel {

// The legal sheet (community guidelines, terms, privacy policy); for now its heading only.
class LegalBlockViewController : public PlaceholderScreen {
    Q_OBJECT
public:
    LegalBlockViewController();
};

} // namespace ornivel
