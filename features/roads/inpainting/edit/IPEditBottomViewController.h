/*
 * Declares the edit sheet's working state and the callbacks through which its child views and the
 * settings sheet change it. requestObj is the job under edit; prompt, image and mask are copies
 * taken from it at configuration for the widgets. The widgets exist only once loadView has run, so
 * configuration touches plain data and can come earlier. Callbacks this sheet has no use for have
 * empty bodies.
 */
#pragma once

#include "features/blocks/jobs/InpaintingDetail.h"
#include "features/roads/inpainting/advanced/IPAdvanceDelegate.h"
#include "features/roads/inpainting/edit/IPEditSheetConfigurable.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "features/blocks/image_import/ImageImportDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/GenerateMorePill.h"

#include <optional>

namespace ornivel {

class Button;
class ChooseSettingView;
class IPEditDelegate;
class ImageImportView;
class Label;
class PromptCustomTextView;

// The inpainting edit sheet over the result screen: the prompt, the picture with its mask (through
// the photo lab) and the advanced settings of the next run. Generate More hands the edited request
// over; any other closing keeps the edits for the next run. Only a whole prompt that passes the
// banned-word check leaves the sheet, never the text as it is being typed.
class IPEditBottomViewController : public ViewController,
                                   public IPEditSheetConfigurable,
                                   public promptTextDelegate,
                                   public IPAdvanceDelegate,
                                   public ImageImportDelegate {
    Q_OBJECT
public:
    IPEditBottomViewController();
    ~IPEditBottomViewController() override;

    // Empty until configuration, then equal to requestObj->prompt, also while the user types.
    std::optional<QString> prompt;
    // image and mask feed the preview. Nothing in this class writes them back into requestObj, so
    // changing them alone does not change the job.
    std::optional<Image> image;
    std::optional<Image> mask;
    // Change it through setGenerateEnabled; writing it directly leaves the pill showing the old
    // state.
    bool isGenerateEnabled = false;
    // Without a value the settings callbacks drop what they receive, and neither
    // commitEditedRequest nor generateMore is called.
    std::optional<InpaintingDetail> requestObj;
    IPEditDelegate* delegate() const { return m_delegate.get(); }

    // These accessors do not load the view: they return null until loadView has run.
    ImageImportView* imageImportView() const { return m_imageImportView; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    ChooseSettingView* advanceSettingsView() const { return m_advanceSettingsView; }
    GenerateMorePill* generateMoreView() const { return m_generateMoreView; }
    Button* dismissBtn() const { return m_dismissBtn; }

    void configureEditSheet(IPEditDelegate* delegate, const InpaintingDetail& request) override;
    void updateImagePreview();
    void updateAdvanceSettingsIndicator();
    void ganerateMore();
    void presentAdvanceSettings();

    // Whether the text is within its limit decides alone whether Generate More is available after
    // the first setup. Banned words are not looked at until the button is pressed.
    void promptTextInLimit(bool inLimit) override { setGenerateEnabled(inLimit); }
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override {}
    void openPromptGenerator() override {}
    void keywordsDidChange(const QStringList&) override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool) override {}
    void negativePromptPinChanged(bool) override {}
    void cfgPinChanged(bool) override {}
    void seedPinChanged(bool) override {}
    void negativePromptChanged(const QString& text) override;
    void seedChanged(std::optional<quint64> seed) override;
    void cfgChanged(float value) override;
    void advanceSettingsUsed(bool used) override;
    void seedFixedChanged(bool fixed) override;
    // True asks the photo lab for a new picture, false for work on the present one.
    void imageImportDidTapUpload() override { closeForPhotoLab(true); }
    void imageImportDidTapEdit() override { closeForPhotoLab(false); }
    void imageImportDidTapRemove() override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Needs the loaded view, because it passes the state on to the pill.
    void setGenerateEnabled(bool enabled);
    void closeForPhotoLab(bool newImage);
    static bool isClean(const QString& text);

    // Weak because the result screen can go away before the sheet; it is tested before each call.
    WeakDelegate<IPEditDelegate> m_delegate;
    // The widgets are created in loadView under the root widget, which owns and deletes them.
    // These pointers only refer to them.
    ImageImportView* m_imageImportView = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    ChooseSettingView* m_advanceSettingsView = nullptr;
    GenerateMorePill* m_generateMoreView = nullptr;
    Button* m_dismissBtn = nullptr;
};

} // namespace ornivel
