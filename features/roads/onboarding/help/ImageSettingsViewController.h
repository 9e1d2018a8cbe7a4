#pragma once

#include "ui/dialogs/BaseViewController.h"

#include "features/roads/onboarding/help/ImageSettingView.h"
#include "platform/kit/views/Switch.h"

#include <QPointer>

namespace ornivel {

class Button;
class GestureRecognizer;

// The image-settings sheet of the side menu: the save format (JPG or PNG) and whether each
// download first asks for a folder. It reads the stored values when it loads and writes each tap
// through at once; it stays open after a choice.
class ImageSettingsViewController : public BaseViewController {
    Q_OBJECT
public:
    ImageSettingsViewController();

    ImageSettingView* jpgImageSettingView() const { return m_jpgImageSettingView; }
    Switch* askWhenDownloadingSwitch() const { return m_askWhenDownloadingSwitch; }
    ImageSettingView* pngImageSettingView() const { return m_pngImageSettingView; }

    virtual void setupViews();
    virtual void showSavedFormat();
    virtual void addTapGestures();
    virtual void didTapOption(GestureRecognizer& recognizer);
    void askWhenDownloadingAction(bool on);
    void didTapCancelButton();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void select(ImageSettingView* chosen, ImageSettingView* other);

    QPointer<ImageSettingView> m_jpgImageSettingView;
    QPointer<Switch> m_askWhenDownloadingSwitch;
    QPointer<ImageSettingView> m_pngImageSettingView;
    QPointer<Button> m_cancelButton;
};

} // namespace ornivel
