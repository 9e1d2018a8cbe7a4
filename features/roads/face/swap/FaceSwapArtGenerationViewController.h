/*
 * Declares the sheet that turns a prompt and its advanced settings into one TextToImageDetail.
 * Input arrives along two callback routes, the prompt view's and the advanced-settings screen's,
 * and the latter writes straight into requestObject. The home and processing screens open it
 * through makeSheet, passing themselves as delegate. They get the finished detail in
 * artGenerationDidFinish, where they dismiss the sheet themselves and go on once it is gone.
 */
#pragma once

#include "features/roads/face/swap/FaceSwapArtGenerationVCProtocol.h"
#include "features/roads/face/swap/ToolsArtGenAdvanceSettingProtocol.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/JobLock.h"

#include <QPointer>

#include <memory>

namespace ornivel {

class Button;
class GenerateButtonView;
class PromptCustomTextView;

// The half-height sheet in which the target picture of a face swap is described. It only edits
// its detail; generating is left to the opener, which gets a copy once the prompt passes the
// explicit-word check.
class FaceSwapArtGenerationViewController : public ViewController,
                                            public promptTextDelegate,
                                            public ToolsArtGenAdvanceSettingProtocol {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("FaceSwapArtGenerationViewController");
    static constexpr double kDisabledAlpha = 0.38;

    // A sheet with the medium detent only and no grabber; the caller presents it.
    static std::shared_ptr<FaceSwapArtGenerationViewController> makeSheet(FaceSwapArtGenerationVCProtocol* delegate,
                                                                          const std::optional<TextToImageDetail>& detail);

    FaceSwapArtGenerationViewController();

    // Receives the sheet together with the detail, so the receiver can dismiss the one and keep
    // the other.
    WeakDelegate<FaceSwapArtGenerationVCProtocol> delegate;
    // The working copy, held by value. The advanced-settings callbacks below change it field by
    // field, and the processing screen later stores the detail it is handed as the request to
    // generate from.
    TextToImageDetail requestObject;

    Button* generateBtn();
    GenerateButtonView* generateButtonView();
    PromptCustomTextView* promptView();
    QWidget* inactiveActionView();
    QWidget* activeActionView();
    Button* advanceSettingButton();
    Button* dismissButton();

    virtual void setUpViews();
    // Virtual, and reached from the button through openAdvanceSettingAction, so a subclass can
    // replace what opens without touching the action.
    virtual void openAdvanceSettings();

    void generateAction();
    void openAdvanceSettingAction() { openAdvanceSettings(); }
    void dismissAction();
    void dismissKeyboardAction();

    // promptTextDelegate
    void promptTextInLimit(bool) override {}
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    // An empty body: a request for the prompt generator has no effect on this sheet.
    void openPromptGenerator() override {}
    void keywordsDidChange(const QStringList&) override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool isEditing) override;

    // ToolsArtGenAdvanceSettingProtocol
    void advanceSettingCfgDidChange(float cfg) override { requestObject.cfg = cfg; }
    // Like its neighbours, this replaces one field at once. There is no apply step, so the last
    // value reported before Generate is the one that counts.
    void advanceSettingNegativePromptDidChange(const QString& text) override { requestObject.negative_prompt = text; }
    void advanceSettingNegativeTagsDidChange(const QStringList& tags) override { requestObject.negativeKeywords = tags; }
    void advanceSettingStyleDidChange(qint64 styleId) override { requestObject.styleIdentifierId = styleId; }
    void advanceSettingModelDidChange(qint64 modelId) override { requestObject.modelIdentifier = modelId; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void leaveExplicitState();
    void setGenerateEnabled(bool enabled);

    // QPointer reads as null once Qt has destroyed the widget, so these members do not keep the
    // widgets alive and do not dangle after them.
    QPointer<Button> m_generateBtn;
    // One job handed over per press of Generate, by state.
    JobLock m_generateLock;
    QPointer<GenerateButtonView> m_generateButtonView;
    QPointer<PromptCustomTextView> m_promptView;
    QPointer<QWidget> m_inactiveActionView;
    QPointer<QWidget> m_activeActionView;
    QPointer<Button> m_advanceSettingButton;
    QPointer<Button> m_dismissButton;
};

} // namespace ornivel
