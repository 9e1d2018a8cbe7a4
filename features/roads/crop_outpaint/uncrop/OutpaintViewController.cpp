/*
 * Joins the uncrop canvas, the ratio panel and the prompt editor into the outpaint screen and
 * starts generation from them. The child controllers are made on first use, and viewDidLoad()
 * embeds the canvas and the panel. Ratio choices go from the panel to the canvas, and edited text
 * goes from the prompt editor to the panel. Generating checks that the canvas is extended, adds
 * keywords, filters the text, then renders the canvas and its mask and pushes a result screen. A
 * newly picked picture replaces this screen with a new one instead of changing it, so inputImage
 * must be set before the view loads.
 */
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"

#include "data/api/GenerateImageUsingInpaintProtocol.h"
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OrnivelUncropViewController.h"
#include "features/blocks/jobs/InpaintingDetail.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/EditorScreenChrome.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/ImageHelpers.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

OutpaintViewController::OutpaintViewController()
    : BaseViewController(kIdentifier)
{
    // The settings sheet writes straight into this screen's fields, which startGeneration() reads
    // later, so a change needs no further step to take effect.
    m_advanceSettings.onNegativePrompt = [this](const QString& text) { negativePrompt = text; };
    m_advanceSettings.onCFG = [this](float value) { cfg = value; };
}

OutpaintViewController::~OutpaintViewController() = default;

void OutpaintViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("outpaintView"));
    // Its bar has no title: named by its tool, not by the first ratio's title that stands highest.
    root->setAccessibleName(localized(QStringLiteral("Outpaint")));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_containerView = new QWidget(root);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_containerView, 1);
    m_bottomContainerView = new QWidget(root);
    m_bottomContainerView->setObjectName(QStringLiteral("bottomContainerView"));
    layout->addWidget(m_bottomContainerView);
    // Above the panel, over the canvas: it grows as it shows and moves nothing.
    m_snackBarView = new SnackBarView(root);
    m_snackBarView->setObjectName(QStringLiteral("snackBarView"));
    pinSnackBarAbove(*m_snackBarView, m_containerView, std::nullopt);
    setView(root);
}

// The comma runs view() first and then returns the pointer, so that the view has had its chance to
// load before the pointer is read.
QWidget* OutpaintViewController::containerView() { return view(), m_containerView.data(); }
QWidget* OutpaintViewController::bottomContainerView() { return view(), m_bottomContainerView.data(); }
SnackBarView* OutpaintViewController::snackBarView() { return view(), m_snackBarView.data(); }

OrnivelUncropViewController& OutpaintViewController::cropChildVC()
{
    // The picture is handed over once, on the first call; a later change of inputImage does not
    // reach the canvas. The margins are 16 points on each side, with the right and bottom ones
    // negative as the canvas expects.
    if (!m_cropChildVC) m_cropChildVC = std::make_shared<OrnivelUncropViewController>(inputImage, UncropEdgeConstants{16, 16, -16, -16});
    return *m_cropChildVC;
}

AspectRatioSelectionViewController& OutpaintViewController::aspectRatioVC()
{
    if (!m_aspectRatioVC) {
        m_aspectRatioVC = Storyboard(AspectRatioSelectionViewController::kStoryboard)
                              .instantiate<AspectRatioSelectionViewController>(AspectRatioSelectionViewController::kIdentifier);
        // Without a registered factory the panel is built directly, so the reference returned
        // below is valid either way.
        if (!m_aspectRatioVC) m_aspectRatioVC = std::make_shared<AspectRatioSelectionViewController>();
        // Set once, when the panel is made, so its taps and choices reach this screen.
        m_aspectRatioVC->setDelegate(this);
    }
    return *m_aspectRatioVC;
}

PromptViewController& OutpaintViewController::promptViewController()
{
    if (!m_promptViewController) {
        m_promptViewController = Storyboard(PromptViewController::kStoryboard).instantiate<PromptViewController>(PromptViewController::kIdentifier);
        if (!m_promptViewController) m_promptViewController = std::make_shared<PromptViewController>();
    }
    return *m_promptViewController;
}

void OutpaintViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    dialogVC = std::make_shared<DialogViewController>();
    dialogVC->delegate.reset(this);
    // sharedFromThis() gives the embedding a shared reference to a child that this screen also
    // holds.
    embedChild(*this, cropChildVC().sharedFromThis(), m_containerView);
    embedChild(*this, aspectRatioVC().sharedFromThis(), m_bottomContainerView);
    // The panel is as tall as its content; the canvas takes the rest.
    m_bottomContainerView->setFixedHeight(aspectRatioVC().view()->sizeHint().height());
    // The editor is held by shared pointer and may outlive this screen, so its callback checks a
    // guarded pointer instead of capturing this.
    QPointer<OutpaintViewController> guard(this);
    promptViewController().onTextUpdate = [guard](const QString& text) {
        if (guard) guard->aspectRatioVC().promptCustomTextView()->setPrompt(text);
    };
    const QSizeF picture = inputImage.size();
    // A picture of 1200 x 800 gives 1.5; one without height counts as square, which avoids a
    // division by zero.
    const double ratio = picture.height() > 0 ? picture.width() / picture.height() : 1;
    // The order matters: the index set below refers to it, and position 1 must stay the free ratio
    // to match the outline the canvas starts with.
    aspectRatioVC().aspectRatios = {OrnivelUncropAspectRatio::original(ratio), OrnivelUncropAspectRatio::free(),
                                    OrnivelUncropAspectRatio::square(),        OrnivelUncropAspectRatio::ar4to5(),
                                    OrnivelUncropAspectRatio::ar4to3(),        OrnivelUncropAspectRatio::ar3to2(),
                                    OrnivelUncropAspectRatio::ar16to9()};
    aspectRatioVC().selectedAspectRatioIndex = 1;
    // Comes last, so that the panel reads both the new list and the new index.
    aspectRatioVC().reloadData();
}

void OutpaintViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setupNavigationBar();
}

void OutpaintViewController::setupNavigationBar()
{
    setupEditorNavigationBar(*this, [this] { didTapOnBackButton(); }, [this] { didTapOnGalleryButton(); },
                             [this] { didTapOnSaveButton(); });
}

void OutpaintViewController::aspectRatioSelectionDidSelect(const OrnivelUncropAspectRatio& ratio)
{
    cropChildVC().applyAspectRatio(ratio);
}

void OutpaintViewController::didTapOnBackButton()
{
    // Leaving is decided in didTapPrimary(); this tap just asks.
    showDialog(*this, dialogVC, DialogType::DiscardChanges);
}

void OutpaintViewController::didTapOnSaveButton()
{
    NavigationController* navigation = navigationController();
    if (!navigation || inputImage.isNull()) return;
    auto save = Storyboard(QStringLiteral("Main")).instantiate<SaveViewController>(QStringLiteral("SaveViewController"));
    if (!save) return;
    // The input picture, not the canvas.
    save->image = inputImage;
    navigation->pushViewController(save, true);
}

void OutpaintViewController::didTapOnGalleryButton()
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    // This screen takes both delegate roles, and a chosen picture comes back through
    // imagePicked().
    request.labDelegate = this;
    request.imagePickingDelegate = this;
    openPhotoLab(*this, request);
}

void OutpaintViewController::imagePicked(const Image& image)
{
    QPointer<OutpaintViewController> guard(this);
    // Runs later on the main queue, by which time the screen may be gone; hence the guard.
    MainQueue::async(this, [guard, image] {
        if (!guard) return;
        if (guard->presentedViewController()) guard->dismiss(true);
        NavigationController* navigation = guard->navigationController();
        auto fresh = Storyboard(kStoryboard).instantiate<OutpaintViewController>(kIdentifier);
        if (!navigation || !fresh) return;
        fresh->inputImage = image;
        // The new screen takes over the picture and the use case; the ratio, prompt and settings
        // start again from their defaults.
        fresh->generateUseCase = guard->generateUseCase;
        NavigationController::Stack stack = navigation->viewControllers();
        // Swaps this screen for the new one in place, so the screens beneath it stay and going
        // back leads where it did before.
        for (auto& controller : stack)
            if (controller.get() == guard.data()) controller = fresh;
        navigation->setViewControllers(stack, false);
    });
}

void OutpaintViewController::openPromptEditor()
{
    PromptViewController& editor = promptViewController();
    // The callback is stored in the editor itself, so a shared pointer in it would keep the editor
    // alive for ever.
    QPointer<PromptViewController> weak(&editor);
    editor.onViewLoaded = [weak] {
        if (weak) weak->setPlaceholder(AspectRatioSelectionViewController::kPlaceholder);
    };
    // An editor that is already presented or embedded is not presented a second time.
    if (editor.presentingViewController() || editor.parentViewController()) return;
    presentPromptSheet(*this, editor.sharedFromThis());
}

void OutpaintViewController::aspectRatioSelectionDidTypeOnPrompt(const QString& typed)
{
    // The editor is opened before the letter goes in, so the letter that opened it becomes part of
    // the text. If it is open already, the letter is still typed.
    openPromptEditor();
    promptViewController().typeIn(typed);
}

void OutpaintViewController::openAdvanceSettings()
{
    // The sheet opens with this screen's current values.
    m_advanceSettings.present(*this, negativePrompt, cfg);
}

void OutpaintViewController::setGenerateEnabled(bool enabled)
{
    if (Button* button = aspectRatioVC().generateButton()) UserInteraction::setEnabled(button, enabled);
}

void OutpaintViewController::generate(const QString& prompt)
{
    // Without new area there is nothing to fill, so nothing is sent. The button stays disabled
    // until the notice reports back, which prevents repeated taps from stacking notices.
    if (!cropChildVC().isCanvasExtended()) {
        setGenerateEnabled(false);
        QPointer<OutpaintViewController> guard(this);
        m_snackBarView->show(localized(kNotExtendedMessage), [guard] {
            if (guard) guard->setGenerateEnabled(true);
        });
        return;
    }
    // The keywords chosen in the prompt editor go with the typed text.
    const QString sent = m_promptViewController ? m_promptViewController->promptWithKeywords(prompt) : prompt;
    // The filter sees the text together with its keywords, exactly as it would be sent. A match
    // opens the editor for the user to change it and sends nothing.
    if (ExplicitWordFilter::checkPrompt(sent).found) return openPromptEditor();
    // The lambda holds sent by reference, so it must run before this method returns.
    m_generateLock.sendByPush(*this, [&] { startGeneration(sent); });
}

std::optional<Image> OutpaintViewController::outpaintMask(const Image& canvas)
{
    // The shared helper paints the picture black; the service takes the picture white and the
    // new area black.
    std::optional<Image> mask = ImageHelpers::blackAndWhiteMask(canvas);
    if (!mask) return std::nullopt;
    QImage pixels = mask->bitmap();
    // By default invertPixels() inverts the colours and leaves alpha alone, so black (0, 0, 0)
    // becomes white (255, 255, 255) at the same opacity.
    pixels.invertPixels();
    return Image(std::move(pixels), 1.0);
}

void OutpaintViewController::startGeneration(const QString& prompt)
{
    // The navigation controller and the result screen are checked first, so no canvas is rendered
    // if there is nowhere to show the result.
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    auto result = Storyboard(SingleImageResultViewController::kStoryboard)
                      .instantiate<SingleImageResultViewController>(SingleImageResultViewController::kIdentifier);
    if (!result) return;
    // Rendered once and used for both the image and the mask, so the two cover the same area.
    const Image canvas = cropChildVC().canvasImage();
    InpaintingDetail detail;
    detail.model_version = 1;
    detail.prompt = prompt;
    detail.originalImage = inputImage;
    detail.image = canvas;
    detail.mask = outpaintMask(canvas);
    // No seed is given, in keeping with isFixedSeed being false below.
    detail.seed = std::nullopt;
    detail.negative_prompt = negativePrompt;
    detail.cfg = cfg;
    detail.isFixedSeed = false;
    // A use case set on this screen takes precedence; the shared container is asked only when
    // there is none.
    auto useCase = generateUseCase ? generateUseCase : SharedContainer::get().require<GenerateImageUsingInpaintProtocol>();
    result->viewModel = std::make_shared<SingleImageResultViewModel>(detail, useCase);
    result->originalImage = inputImage;
    navigation->pushViewController(result, true);
}

void OutpaintViewController::didTapPrimary(DialogViewController& dialog)
{
    // Read before the dismissal, because its completion runs later, when the current dialog type
    // may have changed.
    const bool discard = currentDialogType() == DialogType::DiscardChanges;
    QPointer<OutpaintViewController> guard(this);
    // The screen is popped only once the dialog has gone, and only for the discard question; other
    // dialogs just close.
    dialog.dismiss(true, [guard, discard] {
        if (guard && discard && guard->navigationController()) guard->navigationController()->popViewController(true);
    });
}

void OutpaintViewController::didTapSecondary(DialogViewController& dialog, const QString&)
{
    dialog.dismiss(true);
}

void OutpaintViewController::didClose(DialogViewController&) {}

} // namespace ornivel
