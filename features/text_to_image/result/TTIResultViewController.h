/*
 * Declares a view controller that inherits the shared result screen and answers seven hand-over
 * and callback interfaces itself. Events from the bottom input, the sheets, the popup and the view
 * model arrive through those overrides. The inline ones show the pattern: a change of generate
 * availability goes to setGenerateMoreEnabled, a model choice to inputModelDidChange. State that
 * has to last between calls sits in members, among them the onboarding handler, the face-fix
 * dialog and a queue of waiting completions.
 */
#pragma once

#include "features/face_enhance/facefix/NoFaceDetectedPopupViewControllerDelegate.h"
#include "features/text_to_image/TTIResultViewModelDelegate.h"
#include "features/text_to_image/TextToImageDetail.h"
#include "features/text_to_image/input/TTIResultHandOver.h"
#include "features/text_to_image/input/TTISingleProtocol.h"
#include "features/results/core/ResultScreenCore.h"
#include "features/results/CustomizeResultBottomSheetViewControllerDelegate.h"
#include "features/results/CustomizeableSettingType.h"
#include "features/results/VariateSettingsOnboardingViewControllerDelegate.h"
#include "features/results/VariateSettingsViewControllerDelegate.h"
#include "features/results/VariationData.h"

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// Forward declarations keep these headers out of the files that include this one. Code that calls
// into viewModel or the buttons has to include their headers itself.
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
                                public CustomizeResultBottomSheetViewControllerDelegate,
                                public VariateSettingsViewControllerDelegate,
                                public VariateSettingsOnboardingViewControllerDelegate,
                                public NoFaceDetectedPopupViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr float kDefaultAlterationValue = 0.701f;
    static constexpr qint64 kDefaultTapsToShowVariateOnboarding = 5;
    // Inline static members: each text is defined in the header yet exists once in the program,
    // however many files include it.
    static inline const QString kGenerateMoreTip = QStringLiteral("Create more artworks using same prompt with Generate More.");
    static inline const QString kVariateTip = QStringLiteral("Create artwork that is similar to selected  image using Variate feature.");
    static inline const QString kSeenVariateOnboardingKey = QStringLiteral("hasSeenVariateCustomizationOnboarding");

    TTIResultViewController();
    ~TTIResultViewController() override;

    // Ownership is shared, so the view model lives as long as this screen or another holder keeps
    // it. A default shared_ptr is empty, so code must not count on one before the hand-over.
    std::shared_ptr<TTIResultViewModel> viewModel;
    int variateButtonTapCounter = 0;
    // No value means that no picture is chosen, which is different from holding an Image that is
    // itself empty.
    std::optional<Image> imageToCustomize;
    // A single slot: assigning a new completion replaces the one held before. Requests already
    // running keep theirs in m_pendingCustomizations.
    CustomizationCompletion customizeImageCompletionHolder;

    // TTIResultHandOver.
    void setViewModel(std::shared_ptr<TTIResultViewModel> model) override;
    void setResultDelegate(TTIResultDelegate* delegate) override;

    TTISingleViewController& bottomVC();
    Button* generateMoreButton() const;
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
    // The result can be empty, so callers have to test it before they pass it to variate, which
    // takes a plain VariationData.
    std::optional<VariationData> makeVariationData();
    // Shares its name with the sheet's callback below but takes only the row; the second argument
    // decides at compile time which of the two is called.
    void applyCustomization(CustomizeableSettingType row);
    void enhanceImageToCustomize();
    void startFaceFix();
    void showImageRemixEditSheet();
    void remixImage(const ImageRemixDetail& detail);
    void applyJobToSelectedImage(const TextToImageDetail& job);
    // The bottom input reaches this too: generateAvailabilityChanged forwards its flag here
    // unchanged.
    void setGenerateMoreEnabled(bool enabled);
    // Runs on a model choice in the bottom input, through didSelectModel, which passes on neither
    // the input nor the model. The current choice has to be read from elsewhere.
    void inputModelDidChange();
    void syncDetailWithSelectedImage();
    bool isTextualOnboardingEnabled(const QString& featureId) const;

    // TTIResultViewModelDelegate.
    ResultCollectionsComponentProtocol* collectionsChildViewController() override;
    FaceFixProcessingDialogProtocol* faceFixDialogVC() override;
    void refreshBottomInput() override;
    void updateActionButtons() override;
    void faceDetectionDidFinish(bool faceFound) override;
    void faceFixDidFinish(const Image& image) override;
    void enhanceDidFinish(const Image& image) override;
    void remixDidFinish(const Image& image) override;

    // NoFaceDetectedPopupViewControllerDelegate: cancel closes the popup; retry closes it and
    // checks the same picture again.
    void noFaceDetectedPopupDidCancel(NoFaceDetectedPopupViewController& popup) override;
    void noFaceDetectedPopupDidRetry(NoFaceDetectedPopupViewController& popup) override;

    // The collections' customise and feedback requests.
    void didRequestCustomizationOf(ResultCollectionsComponentViewController& component, const Image& image,
                                   bool isUpscaleApplied, bool isFacefixApplied, bool isImageRemixApplied,
                                   std::optional<ResultCustomizationType> showResetOn,
                                   CustomizationCompletion completion) override;
    void didRequestFeedbackFor(ResultCollectionsComponentViewController& component, const Image& image,
                               FeedbackCompletion completion) override;

    // The customise sheet: the chosen row runs once the sheet is gone; a reset undoes the latest.
    void applyCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet) override;
    void resetCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet) override;

    // The variation sheets: the settings sheet asks for variations; the onboarding sheet runs,
    // as it goes, what the tap or press that brought it wanted.
    void variateSettings(VariateSettingsViewController& sheet, const VariationData& data) override;
    // Returns a copy, so replacing m_variateOnboardingHandler later does not affect a caller that
    // already holds one. The function can be empty and has to be tested first, as calling an empty
    // one throws.
    std::function<void()> variateOnboardingDisappearCompletionHandler() const override { return m_variateOnboardingHandler; }

    // TTISingleProtocol.
    void generateAvailabilityChanged(bool enabled) override { setGenerateMoreEnabled(enabled); }
    // The next four events change nothing on this screen; a reaction to one of them belongs in its
    // body here.
    void randomPromptApplied() override {}
    void promptViewHeightDidChange() override {}
    void promptTextDidChange(const QString&) override {}
    void didTapGenerate(TTISingleViewController*) override {}
    void didSelectModel(TTISingleViewController*, const Model&) override { inputModelDidChange(); }

    void handleError(const std::optional<OrnivelError>& error) override;

protected:
    Published<bool>* processingSource() override;
    Published<std::optional<OrnivelError>>* errorSource() override;
    LocalImagesManager* resultFiles() override;
    qint64 progressLoadingTimer() override;
    void startInitialRequest() override;
    void selectionDidChange() override;
    void generateAgain() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setupViews() override;

private:
    // A customisation's completion, kept from the moment its request starts.
    struct PendingCustomization {
        // Type and completion travel together, so a result can be reported under the kind that was
        // asked for even if another row has been picked since.
        ResultCustomizationType type;
        CustomizationCompletion completion;
    };
    void embedBottomInputView();
    void setupActionButtons();
    void showTip(const QString& featureId, const QString& text, QWidget* button);
    void hideTip();
    void presentVariateOnboarding(std::function<void()> onDisappear);
    void storeCustomizationResult(const Image& image, ResultCustomizationType type);
    void showNoFaceDetectedPopup();
    // No value is a possible answer, so a caller that needs a plain number has to bring its own
    // fallback.
    std::optional<qint64> loadingTimerOfJobModel() const;
    // Whatever has to follow the close is passed in as then, rather than written after the call.
    void closeFaceFixDialog(std::function<void()> then);

    std::shared_ptr<TTISingleViewController> m_bottomVC;
    std::function<void()> m_variateOnboardingHandler;
    // A plain pointer that owns nothing: the delegate has to outlive this screen or be set to null
    // first.
    TTIResultDelegate* m_resultDelegate = nullptr;
    // QPointer does not own its widget and turns null by itself when the widget is deleted. These
    // three start null and have to be checked before use.
    QPointer<Button> m_generateMoreButton;
    QPointer<Button> m_variateBtn;
    QPointer<HighlightTextualOverlay> m_overlay;
    bool m_isOnboardingActive = false;
    std::shared_ptr<ViewController> m_faceFixDialog;
    // Several customisations can wait here at once, which the single
    // customizeImageCompletionHolder could not hold.
    std::deque<PendingCustomization> m_pendingCustomizations;
};

} // namespace ornivel
