#pragma once

#include "ui/dialogs/BaseViewController.h"

namespace ornivel {

class Button;

// The base of the advanced-settings screens: the description-menu button of the navigation bar.
class BaseAdvanceSettingsViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit BaseAdvanceSettingsViewController(QString nibName = {});

    bool showDescriptionMenuButton = true;

    // The menu button as the right bar item; the caller attaches its action.
    virtual Button* addDescriptionMenuButton();
};

} // namespace ornivel
