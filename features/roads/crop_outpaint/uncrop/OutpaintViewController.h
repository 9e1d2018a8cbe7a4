#pragma once

#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewControllerDelegate.h"
#include "features/blocks/advanced/GenerativeFillAdvanceSettings.h"
#include "features/blocks/single_result/SingleImageResultEditor.h"
#include "platform/core/Image.h"
#include "ui/controls/JobLock.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"
#include "ui/photolab/ImagePickingDelegate.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/samples/ToolInputImageReceiver.h"

#include <QPointer>

#include <memory>

namespace ornivel {

class AspectRatioSelectionViewController;
class DialogViewController;
class GenerateImageUsingInpaintProtocol;
class OrnivelUncropViewController;
class PromptViewController;
class SnackBarView;

// Outpaint: the picture on a larger canvas (the uncrop canvas), a ratio and a prompt for the new
// area (the panel), and Generate, which sends the canvas picture with a mask of its new area as an
// inpainting job to the single-image result screen. Leaving asks first; a new picture from the
// photo lab starts a fresh screen; "Keep" on the result screen does the same with the result.
class OutpaintViewController : public BaseViewController, public AspectRatioSelectionViewControllerDelegate,
                               public dialogDelegate, public ImagePickingDelegate, public PhotoLabDelegate,
                               public SingleImageResultEditor, public ToolInputImageReceiver {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Outpaint");
    static inline const QString kIdentifier = QStringLiteral("OutpaintViewController");
    static inline const QString kNotExtendedMessage = QStringLiteral("Please expand the bounding box to generate");

    OutpaintViewController();
    ~OutpaintViewController() override;

    QString negativePrompt;
    float cfg = 9.0f;
    // Set by the opener before the view loads.
    Image inputImage;
    // The use case the result screen runs; the container's unless a test sets one.
    std::shared_ptr<GenerateImageUsingInpaintProtocol> generateUseCase;

    QWidget* containerView();
    QWidget* bottomContainerView();
    SnackBarView* snackBarView();
    OrnivelUncropViewController& cropChildVC();
    AspectRatioSelectionViewController& aspectRatioVC();
    PromptViewController& promptViewController();
    std::shared_ptr<DialogViewController> dialogVC;

    void didTapOnBackButton();
    void didTapOnSaveButton();
    void didTapOnGalleryButton();
    void openPromptEditor();
    void openAdvanceSettings();
    void generate(const QString& prompt);
    void startGeneration(const QString& prompt);
    // The black-and-white mask of a canvas picture: white where it is opaque (the picture),
    // black where it is transparent (the new area).
    static std::optional<Image> outpaintMask(const Image& canvas);

    // AspectRatioSelectionViewControllerDelegate.
    void aspectRatioSelectionDidTapPrompt() override { openPromptEditor(); }
    void aspectRatioSelectionDidTypeOnPrompt(const QString& typed) override;
    void aspectRatioSelectionDidTapAdvanceSettings() override { openAdvanceSettings(); }
    void aspectRatioSelectionDidGenerate(const QString& prompt) override { generate(prompt); }
    void aspectRatioSelectionDidSelect(const OrnivelUncropAspectRatio& ratio) override;
    // dialogDelegate.
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;
    // The photo lab as a picker.
    void imagePicked(const Image& image) override;
    void photoLabDidFinish(const ImageDataset&) override {}
    // The picture chosen on the outpaint home.
    void setToolInputImage(const Image& image) override { inputImage = image; }
    // SingleImageResultEditor: a kept result starts a fresh outpaint screen.
    void takeResultBack(const Image& image) override { inputImage = image; }
    std::optional<std::pair<QString, QString>> freshEditorIdentifier() const override
    {
        return std::make_pair(kStoryboard, kIdentifier);
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Generate pushes the result: one press per result screen, by state.
    JobLock m_generateLock;
    void setupNavigationBar();
    void setGenerateEnabled(bool enabled);

    QPointer<QWidget> m_containerView;
    QPointer<QWidget> m_bottomContainerView;
    QPointer<SnackBarView> m_snackBarView;
    std::shared_ptr<OrnivelUncropViewController> m_cropChildVC;
    std::shared_ptr<AspectRatioSelectionViewController> m_aspectRatioVC;
    std::shared_ptr<PromptViewController> m_promptViewController;
    GenerativeFillAdvanceSettings m_advanceSettings;
};

} // namespace ornivel
