#pragma once

#include "features/blocks/job_form/ImageJobFormRules.h"
#include "features/blocks/prompt/photo_to_prompt/pgInfoDelegate.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "features/blocks/image_import/ImageImportDelegate.h"
#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/controls/SeedDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

class CFGScaleView;
class ChooseSettingView;
class GenerateButtonView;
class Image;
class ImageImportView;
class NegativePromptView;
class PromptCustomTextView;
class SeedView;

// Where a form's job keeps the fields every image job has; bound once to the screen's view model.
struct ImageJobFields {
    QString* prompt = nullptr;
    std::optional<Image>* image = nullptr;
    std::optional<quint64>* seed = nullptr;
    float* cfg = nullptr;
    std::optional<QString>* negativePrompt = nullptr;
    bool* isFixedSeed = nullptr;
    QStringList* explicitWords = nullptr; // banned words found by the last Generate
};

// The form of an image job: the picture, controls a feature adds, guidance scale, seed, negative
// prompt, the prompt, the advanced-settings row and Generate. Every change goes into the job at
// once; Generate checks the prompt, records it and hands over to the feature's result screen.
class ImageJobFormCore : public ViewController,
                         public ImageImportDelegate,
                         public promptTextDelegate,
                         public PhotoLabDelegate,
                         public SeedDelegate,
                         public CFGDelegate,
                         public NegativePromptDelegate,
                         public GeneratePromptDelegate,
                         public pgInfoDelegate {
    Q_OBJECT
public:
    ImageJobFormCore(const QString& objectName, ImageJobFormTraits traits);
    ~ImageJobFormCore() override;

    ImageImportView* imageImportView() const { return m_imageImportView; }
    SeedView* seedView() const { return m_seedView; }
    CFGScaleView* cfgView() const { return m_cfgView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    GenerateButtonView* generateButtonView() const { return m_generateButtonView; }
    bool isGenerateEnabled() const { return m_rules.isGenerateEnabled(); }

    void updateGenerateButtonState();
    void didTapGenerate();

    void imageImportDidTapUpload() override { openPhotoLab(true); }
    void imageImportDidTapEdit() override { openPhotoLab(false); }
    void promptTextInLimit(bool) override { updateGenerateButtonState(); }
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    void openPromptGenerator() override;
    // pgInfoDelegate: the terms sheet this screen presented was accepted; the generator opens now.
    void didAcceptTerms() override;
    // GeneratePromptDelegate: the generator's pasted prompt goes into the prompt box.
    void didGeneratePrompt(const QString& prompt) override;
    void keywordsDidChange(const QStringList&) override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool) override {}
    void seedDidChange(std::optional<quint64> seed) override;
    void seedPinDidChange(bool) override {}
    void fixedSeedDidChange(bool fixed) override { *m_fields.isFixedSeed = fixed; }
    void cfgPinDidChange(bool) override {}
    void cfgValueDidChange(float value) override;
    void negativePromptDidChange(const QString& text) override;
    void negativePromptPinDidChange(bool) override {}
    void negativePromptTagsDidChange(const QStringList&) override {}
    bool allowsComponentOnboarding() override { return false; }

    virtual void openPhotoLab(bool newImage) = 0;
    void markAdvancedSettingsUsage();

protected:
    void loadView() override;
    void viewDidLoad() override;

    void bindJob(const ImageJobFields& fields) { m_fields = fields; }
    ChooseSettingView* advanceSettingsRow() const { return m_advanceSettingsView; }
    const ImageJobFormTraits& traits() const { return m_rules.traits(); }
    void showUsage(bool used) { m_rules.showUsage(used); }
    // Shows the job's shared fields in their controls.
    void showJobValues();
    void logOnce(const QString& name) const;

    // What the advanced-settings sheet reports, the same in every form.
    void sheetNegativePromptPinChanged(bool pinned);
    void sheetCfgPinChanged(bool pinned);
    void sheetSeedPinChanged(bool pinned);
    void sheetNegativePromptChanged(const QString& text);
    void sheetSeedChanged(std::optional<quint64> seed);
    void sheetCfgChanged(float value);
    void sheetAdvanceSettingsUsed(bool used);
    void sheetSeedFixedChanged(bool fixed);

    // What a feature adds: controls placed after the picture, their set-up, and whether they differ
    // from their defaults.
    virtual QList<QWidget*> makeExtraControls(QWidget* parent) { Q_UNUSED(parent); return {}; }
    virtual void setupExtraControls() {}
    virtual bool extraControlsUpdated() const { return false; }
    virtual void presentAdvanceSettings() = 0;
    virtual void showResult() = 0;
    virtual void generateAvailabilityChanged(bool) {}

private:
    void setupViews();

    ImageJobFormRules m_rules;
    ImageJobFields m_fields;
    ImageImportView* m_imageImportView = nullptr;
    SeedView* m_seedView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    NegativePromptView* m_negativePromptView = nullptr;
    ChooseSettingView* m_advanceSettingsView = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    GenerateButtonView* m_generateButtonView = nullptr;
};

} // namespace ornivel
