/*
 * Declares a controller that is the delegate of its own form and of the screens opened from it:
 * prompt, picture, strength slider, model, style and mode pickers, advanced settings and photo
 * lab. Their callbacks meet here because all of them edit the same requestObj. Callbacks this
 * sheet has no use for are overridden with empty bodies. The host goes through
 * configureEditSheet() and gets the edited request back through the delegate.
 */
#pragma once

#include "features/blocks/prompt/promptTextDelegate.h"
#include "features/blocks/jobs/IREditSheetConfigurable.h"
#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/roads/remix/advanced/IRAdvanceDelegate.h"
#include "features/blocks/image_import/ImageImportDelegate.h"
#include "features/roads/remix/controls/ImageStrenghtDelegate.h"
#include "features/roads/remix/modes/ModeSelectionDelegate.h"
#include "features/blocks/pickers/ModelSelectionDelegate.h"
#include "features/blocks/pickers/ModelStyleViewDelegate.h"
#include "features/blocks/pickers/StyleSelectionDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/GenerateMorePill.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <optional>

namespace ornivel {

class Button;
class ChooseSettingView;
class IREditDelegate;
class ImageImportView;
class ImageStrengthView;
class ImageView;
class Label;
class ModeView;
class ModelStyleView;
class PromptCustomTextView;

// The sheet that remixes one picture of a text-to-image result: the request's prompt, picture
// (re-cropped in the photo lab), model, style, mode and advanced settings. Generate More checks
// the prompt, records it, closes the sheet and hands the request to the delegate; the sheet sends
// nothing to the service itself.
class IREditBottomViewController : public ViewController,
                                   public IREditSheetConfigurable,
                                   public promptTextDelegate,
                                   public ImageStrenghtDelegate,
                                   public IRAdvanceDelegate,
                                   public ModeSelectionDelegate,
                                   public StyleSelectionDelegate,
                                   public ModelSelectionDelegate,
                                   public ModelStyleViewDelegate,
                                   public ImageImportDelegate,
                                   public PhotoLabDelegate {
    Q_OBJECT
public:
    IREditBottomViewController();

    // To be changed through enableGenerate() and disableGenerate(); writing the field alone leaves
    // the pill looking as it did.
    bool isGenerateEnabled = false;
    // Held weakly: the host may go away before the sheet does, so it is fetched and tested before
    // each call.
    WeakDelegate<IREditDelegate> delegate;
    // The sheet's own copy, so edits do not touch the host's request until the delegate is handed
    // this one. While it is empty, callbacks from the controls drop their values.
    std::optional<ImageRemixDetail> requestObj;
    // This flag and the next are read once, when the view loads.
    bool isUploadImageHidden = false;
    bool isRemoveImageHidden = false;

    void configureEditSheet(IREditDelegate* editDelegate, const std::optional<ImageRemixDetail>& request, bool removeHidden,
                            bool uploadHidden) override;

    // This and the accessors below return null until loadView() has run.
    ImageImportView* imageImportView() const { return m_imageImportView; }
    ModelStyleView* modelStyleView() const { return m_modelStyleView; }
    Button* dismissBtn() const { return m_dismissBtn; }
    ModeView* controlnetView() const { return m_controlnetView; }
    ChooseSettingView* advanceSettingsView() const { return m_advanceSettingsView; }
    ImageStrengthView* strengthView() const { return m_strengthView; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    GenerateMorePill* generateMoreView() const { return m_generateMoreView; }

    void enableGenerate();
    void disableGenerate();
    // Does nothing while isGenerateEnabled is false, even when called directly and not through the
    // pill.
    void ganerateMore();
    void dismissAction();
    void modeSelection();
    void presentAdvanceSettings();
    // Called on each appearance of the sheet; it needs the view to be loaded, since it writes
    // straight to the controls.
    void populateFromRequest();
    void updateAdvanceSettingsIndicator();

    // promptTextDelegate.
    void promptTextInLimit(bool inLimit) override;
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    // The prompt's text comes in through promptTextDidChange() and promptTextCleared(), so the
    // sheet takes nothing from this callback and the empty ones after it.
    void openPromptGenerator() override {}
    void keywordsDidChange(const QStringList&) override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool) override {}

    // The sheet's own strength slider sets the request's strength too.
    void strengthPinDidChange(bool) override {}
    void strengthDidChange(float value) override;

    // The advanced settings: values go into the request; pins are the input screen's business.
    void strengthPinChanged(bool) override {}
    void negativePromptPinChanged(bool) override {}
    void cfgPinChanged(bool) override {}
    void seedPinChanged(bool) override {}
    // Comes from the advanced settings, whereas strengthDidChange() above comes from the slider on
    // the sheet; the names are close but the senders differ.
    void strengthChanged(float value) override;
    void negativePromptChanged(const QString& text) override;
    void seedChanged(std::optional<quint64> seed) override;
    void cfgChanged(float value) override;
    void advanceSettingsUsed(bool used) override;
    void seedFixedChanged(bool fixed) override;

    // The mode list calls this a moment after it starts to close, by which time the request may
    // have changed.
    void didSelectMode(const Mode& mode) override;
    void didSelectStyle(const Style& style) override;
    void didSelectModel(const Model& model) override;
    void removeUnclipImage() override {}
    void didTapStyleSelection() override;
    void didTapModelSelection() override;

    // Upload opens the photo lab with no picture, edit opens it with the request's original; both
    // end in photoLabDidFinish().
    void imageImportDidTapUpload() override { openPhotoLab(false); }
    void imageImportDidTapEdit() override { openPhotoLab(true); }
    void imageImportDidTapRemove() override {}
    void photoLabDidFinish(const ImageDataset& dataset) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupViews();
    void openPhotoLab(bool withPicture);
    void showCurrentStyleName();
    // Needs the loaded view, and is called again after each choice so that the chip follows the
    // request.
    void showCurrentModelName();
    void markExplicit(const QStringList& words);

    // Plain pointers into the widget tree that loadView() builds; Qt's parents own the widgets, so
    // nothing is deleted through these. The icon and the close button belong to the sheet's
    // heading.
    ImageImportView* m_imageImportView = nullptr;
    ImageView* m_editIcon = nullptr;
    ModelStyleView* m_modelStyleView = nullptr;
    Button* m_dismissBtn = nullptr;
    ModeView* m_controlnetView = nullptr;
    ChooseSettingView* m_advanceSettingsView = nullptr;
    ImageStrengthView* m_strengthView = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    GenerateMorePill* m_generateMoreView = nullptr;
};

} // namespace ornivel
