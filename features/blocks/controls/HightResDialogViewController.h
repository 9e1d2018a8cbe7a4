#pragma once

#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

namespace ornivel {

class Button;
class HighResDialogDelegate;
class HomeViewModel;

// The notice shown when high resolution is switched on. Closing it with its box ticked keeps
// high resolution on for the rest of the run; closing it either way records that the user
// answered it.
class HightResDialogViewController : public ViewController {
public:
    explicit HightResDialogViewController(HomeViewModel& home);

    HighResDialogDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(HighResDialogDelegate* delegate) { m_delegate.reset(delegate); }

    bool isChecked() const { return m_isChecked; }
    Button* checkBox() const { return m_checkBox; }
    Button* okayButton() const { return m_okayButton; }

    void checkboxAction();
    void okayAction();
    // Escape answers it as Okay does: laid over the whole window, it is no sheet that Escape
    // closes by itself, and the settings beneath it take no key while it shows.
    bool handleBackKey() override
    {
        okayAction();
        return true;
    }

protected:
    void viewDidLoad() override;

private:
    void updateCheckBox();

    HomeViewModel& m_home;
    WeakDelegate<HighResDialogDelegate> m_delegate;
    bool m_isChecked = false;
    Button* m_checkBox = nullptr;
    Button* m_okayButton = nullptr;
};

} // namespace ornivel
