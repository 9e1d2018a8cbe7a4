#pragma once

#include "features/blocks/jobs/IREditDelegate.h"
#include "features/roads/text_to_image/TTIResultViewModelDelegate.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "features/roads/text_to_image/input/TTIResultHandOver.h"
#include "features/roads/text_to_image/input/TTISingleProtocol.h"
#include "features/blocks/result_core/ResultScreenCore.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewControllerDelegate.h"
#include "features/blocks/results/CustomizeableSettingType.h"
#include "features/blocks/results/VariateSettingsOnboardingViewControllerDelegate.h"
#include "features/blocks/results/VariateSettingsViewControllerDelegate.h"
#include "features/blocks/results/VariationData.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class Button;
class HighlightTextualOverlay;
class TTIResultDelegate;
class TTIResultViewModel;
class TTISingleViewController;
struct Model;

// The text-to-image result screen: the pictures of the jobs in collections, the job of the
// selected picture in the bottom input, and Generate More, Variate and the customisations of a
// picture. Registered as "Result"/"ResultBaseViewController"; the input hands it the view model
// and itself before the push.
class TTIResultViewController : public ResultScreenCore,
                                public TTIResultViewModelDelegate,
                                public TTISingleProtocol,
                                public TTIResultHandOver,
                                public VariateSettingsViewControllerDelegate,
                                public VariateSettingsOnboardingViewControllerDelegate,
                                public IREditDelegate {
    Q_OBJECT
public:
    static constexpr float kDefaultAlterationValue = 0.701f;
    static constexpr qint64 kDefaultTapsToShowVariateOnboarding = 5;
    static inline const QString kGenerateMoreTip = QStringLiteral("Create more artworks using same prompt with Generate More.");
    static inline const QString kVariateTip = QStringLiteral("Create artwork that is similar to selected  image using Variate feature.");
    static inline const QString kSeenVariateOnboardingKey = QStringLiteral("hasSeenVariateCustomizationOnboarding");

    TTIResultViewController();
    ~TTIResultViewController() override;

    std::shared_ptr<TTIResultViewModel> viewModel;
    int variateButtonTapCounter = 0;

    // TTIResultHandOver.
    void setViewModel(std::shared_ptr<TTIResultViewModel> model) override;
    void setResultDelegate(TTIResultDelegate* delegate) override;

    TTISingleViewController& bottomVC();
    Button* variateBtn() const;
    HighlightTextualOverlay* overlay() const;
    bool isOnboardingActive() const { return m_isOnboardingActive; }

    // Actions.
    void generateArt();
    void generateMore();
    void didTapVariate();
    void handleVariateTap();
    void variateWithDefaultSettings();
    void didLongPressedVariate();
    void showVariateSettings();
    void variate(const VariationData& data);
    std::optional<VariationData> makeVariationData();
    void showImageRemixEditSheet();
    void remixImage(const ImageRemixDetail& detail);
    void applyJobToSelectedImage(const TextToImageDetail& job);
    void inputModelDidChange();
    void syncDetailWithSelectedImage();
    bool isTextualOnboardingEnabled(const QString& featureId) const;

    // TTIResultViewModelDelegate.
    void refreshBottomInput() override;
    void updateActionButtons() override;
    void remixDidFinish(const Image& image) override;

    // The variation sheets: the settings sheet asks for variations; the onboarding sheet runs,
    // as it goes, what the tap or press that brought it wanted.
    void variateSettings(VariateSettingsViewController& sheet, const VariationData& data) override;
    std::function<void()> variateOnboardingDisappearCompletionHandler() const override { return m_variateOnboardingHandler; }

    // The remix edit sheet: the edited request runs as a remix of the picture.
    void editSheetDidRequestRemix(const ImageRemixDetail& request) override
    {
        sendJob([this, request] { remixImage(request); });
    }
    void editSheetDidClose(const ImageRemixDetail&) override {}

    // TTISingleProtocol.
    void generateAvailabilityChanged(bool enabled) override { setGenerateMoreEnabled(enabled); }
    void randomPromptApplied() override {}
    void promptViewHeightDidChange() override {}
    void promptTextDidChange(const QString&) override {}
    void didTapGenerate(TTISingleViewController*) override {}
    void didSelectModel(TTISingleViewController*, const Model&) override { inputModelDidChange(); }

protected:
    ResultViewModelCore* resultViewModel() override;
    void customizeWithRemix() override { showImageRemixEditSheet(); }
    void fillFeedbackSheet(ViewController& sheet) override;
    qint64 progressLoadingTimer() override;
    void handBackDetail() override;
    void selectionDidChange() override;
    void generateAgain() override;

    void setupViews() override;

private:
    void embedBottomInputView();
    void setupActionButtons();
    void showTip(const QString& featureId, const QString& text, QWidget* button);
    void hideTip();
    // Whether a press of this action goes to the tip rather than to the action.
    bool tipHoldsPressOf(const QWidget* button) const;
    void presentVariateOnboarding(std::function<void()> onDisappear);
    std::optional<qint64> loadingTimerOfJobModel() const;

    std::shared_ptr<TTISingleViewController> m_bottomVC;
    std::function<void()> m_variateOnboardingHandler;
    TTIResultDelegate* m_resultDelegate = nullptr;
    QPointer<Button> m_variateBtn;
    QPointer<HighlightTextualOverlay> m_overlay;
    bool m_isOnboardingActive = false;
};

} // namespace ornivel
