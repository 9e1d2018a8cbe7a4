#pragma once

#include "features/onboarding/PlaceholderScreen.h"

namespace ornivel {

// The list of feature tutorials, pushed onto a navigation stack; for now its heading only.
class TutorialsViewController : public PlaceholderScreen {
    Q_OBJECT
public:
    TutorialsViewController();
};

} // namespace ornivel
