/*
 * Declares the controller that joins the widgets of the face swap screen to
 * FaceSwapProcessingViewModel. Results come back through callbacks: the photo picker, the prompt
 * sheet, the dialogs, the two cards and the view model each report through a protocol the class
 * implements. For a reply it accepts, the view model first reports the end of the operation and
 * then its outcome, an arrival or a failure. Progress can therefore be taken down in the end
 * handlers, and the outcome handlers start from an idle screen.
 */
#pragma once

#include "features/roads/face/swap/FaceSwapArtGenerationVCProtocol.h"
#include "features/roads/face/swap/FaceSwapImageComponentProtocol.h"
#include "features/roads/face/swap/FaceSwapProcessingViewModelProtocol.h"
#include "platform/dispatch/RepeatingTimer.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"
#include "ui/dialogs/DialogType.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class DialogViewController;
class FaceSwapActionButton;
class FaceSwapImageComponent;
class FaceSwapProcessingViewModel;
class ImageView;
class Label;
class LayerView;
class PhotoManager;
class ResultsImageComponentView;

// The working screen of face swap: the target picture large, the face crops of both pictures in
// two cards, and the swap button. The target comes from the home or is generated here from a
// prompt (with a running counter); the face picture is picked here. While a swap runs a line
// sweeps over the large picture; the swapped picture then replaces it, with before and after.
class FaceSwapProcessingViewController : public BaseViewController,
                                         public PhotoLabDelegate,
                                         public FaceSwapArtGenerationVCProtocol,
                                         public dialogDelegate,
                                         public FaceSwapImageComponentProtocol,
                                         public FaceSwapProcessingViewModelProtocol {
    Q_OBJECT
public:
    // A QString is built at run time, so this cannot be constexpr like the numbers below; inline
    // keeps it to one object however many sources include the header.
    static inline const QString kNibName = QStringLiteral("FaceSwapProcessingViewController");
    static constexpr double kCounterInterval = 0.1;
    static constexpr double kScanDuration = 1.5;
    static constexpr double kDisabledAlpha = 0.38;

    FaceSwapProcessingViewController();
    ~FaceSwapProcessingViewController() override;

    bool isBottomActionViewEnabled = true;
    bool pickingBackgroundImage = false;
    int second = 0;
    int miliSecond = 0;
    // Null until assigned, as the constructor takes no view model. The screen holds it by
    // shared_ptr, while the view model fetches its delegate anew and tests it for null, so neither
    // side may count on the other being there.
    std::shared_ptr<FaceSwapProcessingViewModel> viewModel;

    // Turning a QPointer into a plain pointer needs the complete widget class. Button, Label and
    // the other views are only forward-declared here, so their getters cannot be written inline as
    // animationView() is.
    Button* uploadForgroundBtn();
    Label* counterLabel();
    QWidget* counterView();
    QWidget* animationContainer();
    QWidget* actionBottomView();
    FaceSwapActionButton* actionButton();
    ImageView* arrowImageView();
    FaceSwapImageComponent* foregroundImageComponent();
    FaceSwapImageComponent* backgroundImageComponent();
    ResultsImageComponentView* imageComponentView();
    // The sweeping line's view while a swap runs; null otherwise.
    QWidget* animationView() const { return m_animationView; }
    // The timer's existence is the counting state; there is no separate flag. Stopping the count
    // has to reset m_timer, since a timer that is merely paused would still read as counting.
    bool isCounting() const { return m_timer != nullptr; }
    std::shared_ptr<DialogViewController> dialogVC() const { return m_dialog; }
    std::optional<DialogType> shownDialogType() const { return m_shownDialog; }

    virtual void setUpNavigationBar();
    virtual void setUpScreen();
    virtual void startScanAnimation();
    virtual void showUploadedTarget();
    virtual void showPlaceholders();
    virtual void openPhotoLab();
    virtual void openPromptEditor();

    void tappedSwapFace();
    void uploadAction();
    void didTapOnBackButton();
    // Saves the swapped picture into the "Ornivel" album.
    void saveSwappedPicture();

    // PhotoLabDelegate
    void photoLabDidFinish(const ImageDataset& dataset) override;
    // FaceSwapArtGenerationVCProtocol
    void artGenerationDidFinish(FaceSwapArtGenerationViewController& sheet, const TextToImageDetail& detail) override;
    // dialogDelegate
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;
    // FaceSwapImageComponentProtocol
    void faceSwapImageComponentDidTapEdit(FaceSwapImageComponent& component) override;
    // Both cards report through the same two callbacks, so the component argument is the only
    // thing in the call that tells the face card from the target card.
    void faceSwapImageComponentDidTapRegenerate(FaceSwapImageComponent& component) override;
    // FaceSwapProcessingViewModelProtocol
    void sourceArtGenerationDidStart() override;
    // Starts and ends need not pair up: when a generation is started again before the first has
    // replied, the older reply is dropped, giving two starts and one end.
    void sourceArtGenerationDidEnd() override;
    // The view model has already stored this picture as its backgroundImage when the call comes.
    void sourceArtDidArrive(const Image& target) override;
    void faceSwapDidStart() override;
    // May come within the same call as faceSwapDidStart, when a picture yields no JPEG bytes. The
    // loading flag is already cleared, so canSwap() can be true again here.
    void faceSwapDidEnd() override;
    // The picture is not null; the view model turns a null result into a failure.
    void faceSwapDidArrive(const Image& swapped) override;
    // Shared by both operations: a failed generation, a generated picture without exactly one face
    // and a failed swap all end here. The error alone does not say which operation to repeat; the
    // view model's retryBlock holds that.
    void faceSwapDidFail(const OrnivelError& error) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    void setBottomActionsEnabled(bool enabled);
    void refreshBottomActions();
    void showTarget(const Image& target);
    void cropInto(FaceSwapImageComponent* card, const Image& picture);
    void tick();
    void stopCounter();
    void stopScanAnimation();
    void showFailureDialog(DialogType type, const std::optional<QString>& message = std::nullopt);
    void leaveWhenNoTarget();
    void refreshSwapButton();

    std::unique_ptr<RepeatingTimer> m_timer;
    std::shared_ptr<PhotoManager> m_photoManager;
    bool m_saving = false; // a save on its way
    std::shared_ptr<DialogViewController> m_dialog;
    // Kept beside the dialog because the dialog callbacks pass the controller but not its
    // DialogType.
    std::optional<DialogType> m_shownDialog;
    // This and the QPointers below own nothing and turn null by themselves once the widget is
    // destroyed, so test them before use.
    QPointer<QWidget> m_animationView;
    QPointer<Button> m_uploadForgroundBtn;
    QPointer<Label> m_counterLabel;
    QPointer<LayerView> m_counterView;
    QPointer<QWidget> m_animationContainer;
    QPointer<QWidget> m_actionBottomView;
    QPointer<FaceSwapActionButton> m_actionButton;
    QPointer<ImageView> m_arrowImageView;
    QPointer<FaceSwapImageComponent> m_foreground;
    QPointer<FaceSwapImageComponent> m_background;
    QPointer<ResultsImageComponentView> m_imageComponentView;
    QPointer<QWidget> m_secondaryActionStack;
};

} // namespace ornivel
