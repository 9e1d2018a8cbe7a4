#pragma once

#include "features/blocks/advanced/GenerativeFillAdvanceSettings.h"
#include "features/roads/inpainting/fill/GenerativeFillType.h"
#include "features/roads/inpainting/fill/PhotoEditorViewControllerDelegate.h"
#include "features/roads/inpainting/mask/ZoomableMaskViewDelegate.h"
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
#include <optional>

namespace ornivel {

class DialogViewController;
class PhotoEditorViewController;
class PromptViewController;
class SnackBarView;
class ZoomableMaskView;

// Generative fill: the user paints a mask over the picture and has the painted area filled from a
// prompt (insert) or removed. Generate pushes the single-image result screen, which runs the
// inpainting requests; Keep there brings a result back here as the new picture. The mask is never
// stored here: it is what the mask view's drawing view holds.
class GenerativeFillViewController : public BaseViewController,
                                     public ZoomableMaskViewDelegate,
                                     public PhotoEditorViewControllerDelegate,
                                     public dialogDelegate,
                                     public PhotoLabDelegate,
                                     public ImagePickingDelegate,
                                     public SingleImageResultEditor,
                                     public ToolInputImageReceiver {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("MagicFill");
    static inline const QString kIdentifier = QStringLiteral("GenerativeFillViewController");
    static constexpr double kFirstHintDelay = 0.25;
    static constexpr float kDefaultCFG = 9.0f;
    static constexpr double kSnackBarHeight = 47;

    GenerativeFillViewController();
    ~GenerativeFillViewController() override;

    std::optional<Image> inputImage;
    std::optional<QString> negativePrompt;
    float cfg = kDefaultCFG;
    GenerativeFillType selectedGenerativeFillType = GenerativeFillType::insert;
    std::shared_ptr<DialogViewController> dialogVC;

    ZoomableMaskView* zoomingMaskView();
    QWidget* mainView();
    QWidget* photoEditingView();
    SnackBarView* snackBarView();
    PhotoEditorViewController& photoEditorVC() { return *m_photoEditorVC; }
    PromptViewController& promptViewController();
    bool hasPromptViewController() const { return m_promptViewController != nullptr; }

    void clearPrompt();
    void didTapOnBackButton();
    void didTapOnGalleryButton();
    void didTapOnSaveButton();
    void showMessage(const QString& key);

    void didTapPrompt() override;
    void didTypeOnPrompt(const QString& typed) override;
    void didTapAdvancedSettings() override;
    void didTapGenerate(const QString& prompt) override;
    void didSelectFillType(GenerativeFillType type) override;
    void didSelectPenMode(ZqvLinePenMode mode) override;
    void maskDrawingStateChanged(bool) override {}
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;
    void photoLabDidFinish(const ImageDataset&) override {}
    void imagePicked(const Image& image) override;
    void takeResultBack(const Image& image) override;
    // The picture chosen on the home, set by the tools screen before the push.
    void setToolInputImage(const Image& image) override { inputImage = image; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // Generate pushes the result: one press per result screen, by state.
    JobLock m_generateLock;
    void setupNavigationBar();
    void pushResult(const QString& prompt, const Image& mask);
    void setGenerateEnabled(bool enabled);

    QPointer<ZoomableMaskView> m_zoomingMaskView;
    QPointer<QWidget> m_mainView;
    QPointer<QWidget> m_photoEditingView;
    QPointer<SnackBarView> m_snackBarView;
    std::shared_ptr<PhotoEditorViewController> m_photoEditorVC;
    std::shared_ptr<PromptViewController> m_promptViewController;
    GenerativeFillAdvanceSettings m_advanceSettings;
};

} // namespace ornivel
