#pragma once

#include "features/onboarding/PlaceholderScreen.h"

namespace ornivel {

// The help sheet (help articles, feature requests, contact, chat, community); for now its heading only.
class HelpBlockViewController : public PlaceholderScreen {
    Q_OBJECT
public:
    HelpBlockViewController();
};

} // namespace ornivel
