/*
 * Declares the screen that gathers the input for a face swap and hands it to the processing
 * screen. It is the delegate of the three things it opens: the photo lab, the prompt sheet and the
 * face-check dialog. Their answers come back as the overrides below and end in openProcessing or
 * in a dialog. The steps in between are virtual, so a subclass can replace one and leave the rest
 * of the flow as it is.
 */
#pragma once

#include "features/roads/face/swap/FaceSwapArtGenerationVCProtocol.h"
#include "platform/core/Image.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class CustomDashedView;
class DialogViewController;
class FaceDetectionUsecase;
class GenerateButtonView;
class ToolsHomeAssetView;
struct TextToImageDetail;

// The entry screen of face swap: upload a target picture through the photo lab, or describe one
// to be generated. An upload goes on only with exactly one face in it.
class FaceSwapHomeViewController : public BaseViewController,
                                   public PhotoLabDelegate,
                                   public FaceSwapArtGenerationVCProtocol,
                                   public dialogDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("FaceSwap");
    static inline const QString kIdentifier = QStringLiteral("FaceSwapHomeViewController");
    // How long the waiting card stays while an upload's faces are counted.
    static constexpr double kFaceCheckWait = 1.0;

    FaceSwapHomeViewController();

    std::shared_ptr<FaceDetectionUsecase> faceDetection;
    // Set this before the screen appears: setUpNavigationBar reads it on each appearance and stops
    // after showing the bar when it is empty.
    std::optional<QString> toolTitle;

    GenerateButtonView* generateAiActionView();
    GenerateButtonView* uploadActionView();
    CustomDashedView* actionContainerView();
    ToolsHomeAssetView* assetView();
    // Null until viewDidLoad has created the dialog; unlike the view accessors above, this one
    // does not call view().
    std::shared_ptr<DialogViewController> dialogVC() const { return m_dialog; }

    virtual void setUpActions();
    virtual void setUpNavigationBar();
    // One argument is filled and the other empty, depending on whether the target was uploaded or
    // is to be generated.
    virtual void openProcessing(const std::optional<Image>& targetImage, const std::optional<TextToImageDetail>& detail);
    virtual void showFaceCheckResult(const Image& picture, int faceCount);

    void uploadLocalAction();
    void generateAIImage();
    void didTapOnBackButton();

    // PhotoLabDelegate
    void photoLabDidFinish(const ImageDataset& dataset) override;
    // FaceSwapArtGenerationVCProtocol
    void artGenerationDidFinish(FaceSwapArtGenerationViewController& sheet, const TextToImageDetail& detail) override;
    // dialogDelegate
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    // Closing needs no follow-up, since the screen behind the dialog is already the place to try
    // again.
    void didClose(DialogViewController&) override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<DialogViewController> m_dialog;
    QPointer<GenerateButtonView> m_generateAiActionView;
    QPointer<GenerateButtonView> m_uploadActionView;
    QPointer<CustomDashedView> m_actionContainerView;
    QPointer<ToolsHomeAssetView> m_assetView;
};

} // namespace ornivel
