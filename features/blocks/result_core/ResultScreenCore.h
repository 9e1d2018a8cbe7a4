#pragma once

#include "data/network/OrnivelError.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewControllerDelegate.h"
#include "features/blocks/result_core/FeedbackDelegate.h"
#include "features/blocks/results/BulkSaveRoad.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewControllerDelegate.h"
#include "features/blocks/results/CustomizeableSettingType.h"
#include "features/blocks/results/ProgressViewControllerDelegate.h"
#include "features/blocks/results/ResultCollectionsComponentViewControllerDataSource.h"
#include "features/blocks/results/ResultCollectionsComponentViewControllerDelegate.h"
#include "features/blocks/result_core/ResultViewModelDelegate.h"
#include "platform/reactive/AnyCancellable.h"
#include "platform/reactive/Published.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"
#include "ui/dialogs/DialogType.h"
#include "ui/controls/JobLock.h"

#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class Button;
class DialogViewController;
struct FileNotWritten;
class PromptCustomTextView;
class LocalImagesManager;
class ProgressViewController;
class ResultCollectionsComponentViewController;
class ResultViewModelCore;

// What tells one result screen from another: its title, its analytics names and where its
// feedback says it comes from. The screens share everything else through ResultScreenCore.
struct ResultScreenTraits {
    QString titleKey = QStringLiteral("Result");
    QString saveTouchPoint;                                  // "touch_Point" of "Save"
    QString saveTapEvent = QStringLiteral("SS_Save");        // once per run
    bool saveCountsTap = true;                               // adds the tap to the shared save counter
    BulkSaveRoad::Events bulkSaveEvents{QStringLiteral("SS_Download_Image"), QStringLiteral("SS_Download_Collection"),
                                        QStringLiteral("SS_Download_All")};
    QString feedbackFeature;                                 // "TEXT_TO_IMAGE", "IMAGE_REMIX", ...
    // Once per run: the customise sheet opened, its face-fix and upscale rows, the feedback icon.
    QString customizeEvent = QStringLiteral("Enhance_Icon");
    QString faceFixEvent = QStringLiteral("Face_Fix");
    QString upscaleEvent = QStringLiteral("Upscale");
    QString feedbackEvent = QStringLiteral("Feedback_Icon");
    bool isRemixRowHidden = false;                           // the customise sheet's image-remix row

    // A feature's screen other than text to image: its events carry the feature's prefix
    // ("<prefix>_Save", "<prefix>_SS_Download_Image", "<prefix>_Enhance", ...), it leaves the
    // shared save counter alone and offers no image-remix row.
    static ResultScreenTraits ofFeature(const QString& eventPrefix, const QString& touchPoint, const QString& feedbackFeature);
};

// The common core of the result screens: the embedded result collections and their picture
// look-ups, the progress screen and the shared dialog bound to the view model's published state,
// what each dialog button does, the navigation bar with its back control and download item, the
// save and bulk-save road, the customisations of a picture (upscale, face fix) with their dialogs,
// feedback and the full-screen preview. A screen supplies its view model, its files and its
// requests through the hooks below.
class ResultScreenCore : public BaseViewController,
                         public virtual ResultViewModelDelegate,
                         public ResultCollectionsComponentViewControllerDelegate,
                         public ResultCollectionsComponentViewControllerDataSource,
                         public CustomizeResultBottomSheetViewControllerDelegate,
                         public NoFaceDetectedPopupViewControllerDelegate,
                         public dialogDelegate,
                         public ProgressViewControllerDelegate,
                         public FeedbackDelegate {
    Q_OBJECT
public:
    explicit ResultScreenCore(ResultScreenTraits traits);
    ~ResultScreenCore() override;

    const ResultScreenTraits& traits() const { return m_traits; }

    // Made on first use, with this screen as its delegate and data source.
    ResultCollectionsComponentViewController& collectionsComponent();
    std::shared_ptr<DialogViewController> dialogVC;
    std::shared_ptr<ProgressViewController> progressVC;
    std::unique_ptr<BulkSaveRoad> bulkSaveRoad;
    // The support address of the mail of an error with a text; a deployment setting by default.
    QString supportAddress;

    // The screen's parts, made in viewDidLoad.
    QWidget* collectionsComponentContainerView() const { return m_collectionsContainer; }
    QWidget* bottomContainerView() const { return m_bottomContainer; }
    QWidget* actionBar() const { return m_actionBar; }
    Button* generateMoreButton() const;

    // Processing and errors.
    virtual void handleProcessingChange(bool processing);
    virtual void handleError(const std::optional<OrnivelError>& error);
    // A result on show whose file could not be written: said over it, never sent again.
    void sayNotKept(const FileNotWritten& why);
    // The pictures a run brought are read as a notice once the progress screen has gone: the
    // focus lands on the screen's first control, which says nothing of them.
    void generatedPictureArrived() override;
    void sayArrival();
    virtual void endProcessing();
    virtual void leaveIfNoResults();
    // Repeats the request that failed, with its inputs; a generation when none was recorded.
    virtual void retryLastRequest();
    // Deletes the files this screen's collections refer to, then leaves.
    virtual void discardResults();
    virtual void composeSupportMail(const std::optional<QString>& subject);
    void dialogPrimaryTapped();
    void dialogSecondaryTapped(const std::optional<QString>& text);

    // Records how to repeat the request that is about to start; a new request also ends the
    // silence after a cancelled one.
    void beginRequest(std::function<void()> retry);
    // A press of one of the screen's sending controls (Generate More, Variate, Try Again): sends
    // unless a job of the screen is under way, which then holds the screen's job lock until its
    // request has ended and its result (or failure) is on show, the progress screen gone. False
    // when the press was refused.
    bool sendJob(const std::function<void()>& send);
    bool isJobUnderWay() const { return m_processing || m_jobLock.isHeld(); }

    // Saving.
    virtual void didTapOnRightButton();
    virtual void longPressedSave();
    // Opens the save screen for the selected picture.
    void openSaveScreen();

    // Customising a picture: the sheet, then an upscale or a face fix of imageToCustomize; the
    // customised picture is stored and handed to the completion of the request that made it.
    std::optional<Image> imageToCustomize;
    CustomizationCompletion customizeImageCompletionHolder;
    void didRequestCustomizationOf(ResultCollectionsComponentViewController& component, const Image& image,
                                   bool isUpscaleApplied, bool isFacefixApplied, bool isImageRemixApplied,
                                   std::optional<ResultCustomizationType> showResetOn,
                                   CustomizationCompletion completion) override;
    // The chosen row runs once the sheet is gone; a reset undoes the latest customisation.
    void applyCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet) override;
    void resetCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet) override;
    virtual void applyCustomization(CustomizeableSettingType row);
    void enhanceImageToCustomize();
    void startFaceFix();
    void noFaceDetectedPopupDidCancel(NoFaceDetectedPopupViewController& popup) override;
    void noFaceDetectedPopupDidRetry(NoFaceDetectedPopupViewController& popup) override;

    // The view model's calls that every result screen answers alike.
    ResultCollectionsComponentProtocol* collectionsChildViewController() override;
    FaceFixProcessingDialogProtocol* faceFixDialogVC() override;
    void faceDetectionDidFinish(bool faceFound) override;
    void faceFixDidFinish(const Image& image) override;
    void enhanceDidFinish(const Image& image) override;

    // Feedback: the sheet's answer for a picture reaches the completion stored for that picture.
    void didRequestFeedbackFor(ResultCollectionsComponentViewController& component, const Image& image,
                               FeedbackCompletion completion) override;
    void storeFeedbackHandler(const Image& image, FeedbackCompletion completion);
    void feedbackDidFinish(const Image& image, bool optionTwoChosen);
    // The sheet has delivered a rating and gone: its picture's completion and the toast.
    void feedbackViewController(FeedbackSheet& sheet, bool didFinishWithSecondOption) override;
    virtual void showFullScreenPreview();

    // The collections (delegate and data source).
    void didRequestPreviewWith(ResultCollectionsComponentViewController&, const Image&) override;
    void didChangeCurrentCollectionTo(ResultCollectionsComponentViewController&, qsizetype) override;
    void didRemoveCollectionAt(ResultCollectionsComponentViewController&, qsizetype) override;
    void resultCollectionsComponentDidChangeSelectedImage(ResultCollectionsComponentViewController&) override;
    std::optional<Image> imageForPath(ResultCollectionsComponentViewController&, const QString& path) override;
    std::optional<QList<Image>> imagesForPaths(ResultCollectionsComponentViewController&, const QList<QString>& paths) override;

    // The dialog and the progress screen.
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;
    void progressWillClose(ProgressViewController& controller) override;
    void progressDidClose(ProgressViewController& controller) override;
    void progressDidFail(ProgressViewController& controller) override;

    void didTapOnBackButton();

protected:
    // The screen's view model; none before it is handed over.
    virtual ResultViewModelCore* resultViewModel() = 0;
    // What the view model publishes, and its result files; none without a view model.
    Published<bool>* processingSource();
    Published<std::optional<OrnivelError>>* errorSource();
    LocalImagesManager* resultFiles();
    // The announced waiting time of the request that starts; -1 for none.
    virtual qint64 progressLoadingTimer() = 0;
    // The first request of the screen, once, on its first appearance: a generation.
    virtual void startInitialRequest();
    // The user selected another picture or collection.
    virtual void selectionDidChange() = 0;
    // Repeats a generation of the current job (no request recorded yet).
    virtual void generateAgain() = 0;

    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    virtual void setupViews();
    virtual void bindViewModel();
    virtual void setupNavigationBar();

    // The screen's own input at the bottom, without its Generate and photo-to-prompt buttons:
    // the screen generates through its action bar.
    void embedBottomInput(const std::shared_ptr<ViewController>& input, PromptCustomTextView* prompt, QWidget* generateButton);
    // A button of the action bar under the pictures; primary ones carry the screen's accent.
    Button* addActionButton(const QString& title, const QString& name, bool primary);
    // "Generate More", the primary button of the action bar; the action starts the next run.
    Button* addGenerateMoreButton(std::function<void()> action);
    // A disabled Generate More is dimmed and takes no touches.
    void setGenerateMoreEnabled(bool enabled);
    // The progress of a further run and its record, before the view model starts it.
    void beginGenerateMore();
    // Gives the job of the last run back to the input that opened the screen, as it goes.
    virtual void handBackDetail() {}

    // The image-remix row of the customise sheet; screens that offer it override this.
    virtual void customizeWithRemix();
    // What the feedback sheet is told of the job besides its feature and picture.
    virtual void fillFeedbackSheet(ViewController& sheet);
    // Keeps a customisation's completion from the moment its request starts.
    void holdCustomization(ResultCustomizationType type, CustomizationCompletion completion);
    // Stores a customised picture and calls the completion held for its kind of request.
    void storeCustomizationResult(const Image& image, ResultCustomizationType type);

    std::vector<AnyCancellable> cancellables;
    bool hasInitiatedInitialCall = false;

private:
    // A customisation's completion, kept from the moment its request starts.
    struct PendingCustomization {
        ResultCustomizationType type;
        CustomizationCompletion completion;
    };
    void closeFaceFixDialog(std::function<void()> then);
    void showNoFaceDetectedPopup();
    void afterDialogDismissed(std::function<void()> followUp);
    // The dialog of a failure, unless the user gave its request up.
    void showFailure(const OrnivelError& failure);
    void showSharedDialog(DialogType type, const std::optional<QString>& customMessage = std::nullopt);
    QList<QString> referencedFiles();
    void pop();

    ResultScreenTraits m_traits;
    std::shared_ptr<ResultCollectionsComponentViewController> m_collections;
    QPointer<QWidget> m_collectionsContainer;
    QPointer<QWidget> m_bottomContainer;
    QPointer<QWidget> m_actionBar;
    QPointer<Button> m_generateMoreButton;
    std::function<void()> m_retry;
    bool m_requestCancelled = false;
    bool m_processing = false;
    bool m_arrivalUnsaid = false;
    JobLock m_jobLock;
    void dismissProgressOnceShown();
    // Keyed by the picture object, as the component hands it out.
    std::vector<std::pair<Image, FeedbackCompletion>> m_feedbackHandlers;
    std::shared_ptr<ViewController> m_faceFixDialog;
    std::deque<PendingCustomization> m_pendingCustomizations;
};

} // namespace ornivel
