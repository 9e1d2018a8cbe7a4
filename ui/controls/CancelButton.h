#pragma once

#include "platform/kit/views/Button.h"

namespace ornivel {

// The localised "Cancel" text button of the settings sheets; the screen attaches its action.
class CancelButton : public Button {
    Q_OBJECT
public:
    explicit CancelButton(QWidget* parent = nullptr);

    virtual void setup();
};

} // namespace ornivel
