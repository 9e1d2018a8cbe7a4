#pragma once

#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "features/roads/text_to_image/edit/EditPromptDelegate.h"
#include "features/blocks/advanced/TTIAdvanceDelegate.h"
#include "features/blocks/pickers/ModelStyleViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/GenerateMorePill.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class ChooseSettingView;
class HomeViewModel;
class ImageView;
class Label;
class ModelStyleView;
class PromptCustomTextView;
class TTIAdvanceFeatureViewController;
struct Model;

// A bottom sheet that edits one text-to-image job and asks its host for more pictures from it.
// The host sets requestObj, prompt and delegate before the view loads; every edit changes the
// sheet's copy of the job and the host hears the prompt changes, the job when the sheet closes
// with a clean prompt, and "generate more".
class TTIEditBottomViewController : public ViewController,
                                    public promptTextDelegate,
                                    public TTIAdvanceDelegate,
                                    public ModelStyleViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("TTIEdit");
    static inline const QString kIdentifier = QStringLiteral("TTIEditBottomViewController");

    TTIEditBottomViewController();

    bool isGenerateEnabled = false;
    std::optional<QString> prompt;
    std::optional<TextToImageDetail> requestObj;
    EditPromptDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(EditPromptDelegate* delegate) { m_delegate.reset(delegate); }
    // The banned-word check run before anything is reported; none finds nothing.
    PromptViewController::ExplicitWordCheck findExplicitWords;
    // The home state for catalogues and the settings-usage flag; the shared one when unset.
    std::shared_ptr<HomeViewModel> homeViewModel;

    ImageView* editIcon() const { return m_editIcon; }
    ModelStyleView* modelStyleView() const { return m_modelStyleView; }
    Button* dismissBtn() const { return m_dismissBtn; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    GenerateMorePill* generateMoreView() const { return m_generateMoreView; }
    ChooseSettingView* advanceSettingsView() const { return m_advanceSettingsView; }

    virtual void updateAdvanceSettingsUsage();
    virtual void setupViews();
    void enableGenerate();
    void disableGenerate();
    virtual void ganerateMore();
    void dismissAction();
    void StyleSelection();
    void presentAdvanceSettings();
    void didTapStyleSelection() override;
    void didTapModelSelection() override;

    // The selected model of the job: absent identifiers match a model without an id.
    std::optional<Model> jobModel() const;

    void promptTextInLimit(bool inLimit) override;
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    void keywordsDidChange(const QStringList& keywords) override;
    void openPromptGenerator() override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool) override {}

    void advanceAspectRatioPinChanged(bool) override {}
    void advanceNegativePromptPinChanged(bool) override {}
    void advanceCFGPinChanged(bool) override {}
    void advanceSeedPinChanged(bool) override {}
    void advanceHighResPinChanged(bool) override {}
    void advanceStepsPinChanged(bool) override {}
    void advanceUnclipPinChanged(bool) override {}
    void advanceAspectRatioChanged(const QString& ratio) override;
    void advanceNegativePromptChanged(const QString& text) override;
    void advanceSeedChanged(std::optional<quint64> seed) override;
    void advanceCFGChanged(float value) override;
    void advanceHighResChanged(bool isOn) override;
    void advanceSettingsUpdated(bool updated) override;
    void advanceStepsChanged(int steps) override;
    void advanceNegativeTagsChanged(const QStringList& tags) override;
    void advanceUnclipImageChanged(const std::optional<Image>& image) override;
    void advanceFixedSeedChanged(bool fixed) override;
    void advanceSettingsWillDisappear() override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    HomeViewModel& home() const;
    QStringList bannedWords(const QString& text) const;
    void dismissThen(void (EditPromptDelegate::*request)());

    WeakDelegate<EditPromptDelegate> m_delegate;
    ImageView* m_editIcon = nullptr;
    ModelStyleView* m_modelStyleView = nullptr;
    Button* m_dismissBtn = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    GenerateMorePill* m_generateMoreView = nullptr;
    ChooseSettingView* m_advanceSettingsView = nullptr;
};

} // namespace ornivel
