#pragma once

#include "platform/kit/ViewController.h"
#include "ui/dialogs/ProcessingProgressScreen.h"

namespace ornivel {

// The processing screen shown over a screen while a request runs: for now a dimmed cover with a
// spinner. The shared presentation helpers recognise it, so that a dialog never stands over it.
class ProgressViewController : public ViewController, public ProcessingProgressScreen {
    Q_OBJECT
public:
    ProgressViewController();

protected:
    void loadView() override;
};

} // namespace ornivel
