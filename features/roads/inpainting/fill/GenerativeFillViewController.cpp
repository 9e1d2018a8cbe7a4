/*
 * Joins the mask view, the embedded panel and the prompt sheet into one generative-fill screen.
 * Their callbacks set the fill type, pen mode, prompt, negative prompt and cfg; Generate checks
 * them with the painted mask and packs them into an InpaintingDetail. The job is not run here but
 * handed to a result screen through its view model. inputImage is the central state: a picked
 * picture or a kept result replaces it, and the old strokes are cleared with it when the view is
 * loaded.
 */
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"

#include "data/api/GenerateImageUsingInpaintProtocol.h"
#include "features/blocks/jobs/InpaintingDetail.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/EditorScreenChrome.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/ImageHelpers.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

GenerativeFillViewController::GenerativeFillViewController()
    : BaseViewController(QStringLiteral("GenerativeFillViewController"))
    , m_photoEditorVC(Storyboard(PhotoEditorViewController::kStoryboard).instantiate<PhotoEditorViewController>(PhotoEditorViewController::kIdentifier))
{
    // The panel is built directly if the storyboard gives none, so m_photoEditorVC is set for good
    // after construction. photoEditorVC() and the methods below use it unchecked.
    if (!m_photoEditorVC) m_photoEditorVC = std::make_shared<PhotoEditorViewController>();
    // Changes made in the advanced settings land in these two fields, which didTapAdvancedSettings
    // passes in again and pushResult copies into the job.
    m_advanceSettings.onNegativePrompt = [this](const QString& text) { negativePrompt = text; };
    m_advanceSettings.onCFG = [this](float value) { cfg = value; };
}

GenerativeFillViewController::~GenerativeFillViewController() = default;

void GenerativeFillViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("generativeFillView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(0);
    m_mainView = new QWidget(root);
    m_mainView->setObjectName(QStringLiteral("mainView"));
    m_mainView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* mainLayout = new QVBoxLayout(m_mainView);
    mainLayout->setContentsMargins(16, 0, 16, 0);
    m_zoomingMaskView = new ZoomableMaskView(m_mainView);
    m_zoomingMaskView->setObjectName(QStringLiteral("zoomingMaskView"));
    mainLayout->addWidget(m_zoomingMaskView);
    // Stretch 1 gives the picture area all the height left over by the panel, whose height
    // viewDidLoad fixes.
    layout->addWidget(m_mainView, 1);
    m_photoEditingView = new QWidget(root);
    m_photoEditingView->setObjectName(QStringLiteral("photoEditingView"));
    layout->addWidget(m_photoEditingView);
    m_snackBarView = new SnackBarView(root);
    m_snackBarView->setObjectName(QStringLiteral("snackBarView"));
    pinSnackBarAbove(*m_snackBarView, m_mainView, kSnackBarHeight);
    setView(root);
}

// view() comes first because it loads the view if needed; without it the pointer could still be
// null. The comma operator then returns the pointer. The three accessors below work the same way.
ZoomableMaskView* GenerativeFillViewController::zoomingMaskView() { return view(), m_zoomingMaskView.data(); }
QWidget* GenerativeFillViewController::mainView() { return view(), m_mainView.data(); }
QWidget* GenerativeFillViewController::photoEditingView() { return view(), m_photoEditingView.data(); }
SnackBarView* GenerativeFillViewController::snackBarView() { return view(), m_snackBarView.data(); }

void GenerativeFillViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    dialogVC = std::make_shared<DialogViewController>();
    dialogVC->delegate.reset(this);
    m_zoomingMaskView->isBrushAuto = true;
    // The theme colour is resolved to a plain colour for this view, then given to both the zooming
    // view and the drawing view inside it.
    const QColor brush = UIColor::orNeutral(UIColor::brushRed()).resolved(m_zoomingMaskView);
    m_zoomingMaskView->setPenColor(brush);
    m_zoomingMaskView->drawView()->setPenColor(brush);
    m_zoomingMaskView->delegate.reset(this);
    m_zoomingMaskView->setInputImage(inputImage);
    embedChild(*this, m_photoEditorVC, m_photoEditingView);
    // The container takes the panel's own height (its insert form, the taller one).
    m_photoEditingView->setFixedHeight(m_photoEditorVC->view()->sizeHint().height());
    m_photoEditorVC->delegate.reset(this);
    // The callback is stored in the prompt controller, which is shared and may outlive this
    // screen, hence the guarded pointer instead of this.
    QPointer<GenerativeFillViewController> guard(this);
    // This call also creates the prompt controller, so hasPromptViewController() is true once the
    // view has loaded. Text edited in the sheet is copied into the panel's prompt field.
    promptViewController().onTextUpdate = [guard](const QString& text) {
        if (guard) guard->m_photoEditorVC->promptCustomTextView()->setPrompt(text);
    };
    MainQueue::asyncAfter(kFirstHintDelay, this, [this] { showMessage(QStringLiteral("Use brush to draw mask")); });
}

// Created on first use and then kept, so the same controller, with its text and keywords, serves
// each opening of the sheet. It falls back to direct construction and so has a controller to
// return.
PromptViewController& GenerativeFillViewController::promptViewController()
{
    if (!m_promptViewController) {
        m_promptViewController = Storyboard(PromptViewController::kStoryboard).instantiate<PromptViewController>(PromptViewController::kIdentifier);
        if (!m_promptViewController) m_promptViewController = std::make_shared<PromptViewController>();
    }
    return *m_promptViewController;
}

void GenerativeFillViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setupNavigationBar();
    // Each appearance starts again from the first segment, the brush and an unzoomed picture, also
    // on return from the result screen.
    m_photoEditorVC->segmentController()->setSelectedSegmentIndex(0);
    m_zoomingMaskView->setPenMode(ZqvLinePenModeBrush);
    m_zoomingMaskView->setInputImage(inputImage);
    m_zoomingMaskView->resetZoom();
}

void GenerativeFillViewController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    // A picture set while the screen was hidden (picked, or a kept result) shows now.
    m_zoomingMaskView->setInputImage(inputImage);
}

void GenerativeFillViewController::setupNavigationBar()
{
    setupEditorNavigationBar(*this, [this] { didTapOnBackButton(); }, [this] { didTapOnGalleryButton(); },
                             [this] { didTapOnSaveButton(); });
}

void GenerativeFillViewController::setGenerateEnabled(bool enabled)
{
    if (Button* generate = m_photoEditorVC->generateButton()) UserInteraction::setEnabled(generate, enabled);
}

// key is a localization key, not finished text. Generate is disabled while the message shows and
// enabled again by the snack bar's callback, which does nothing if the screen has gone by then.
void GenerativeFillViewController::showMessage(const QString& key)
{
    setGenerateEnabled(false);
    QPointer<GenerativeFillViewController> guard(this);
    m_snackBarView->show(localized(key), [guard] {
        if (guard) guard->setGenerateEnabled(true);
    });
}

// Reads m_promptViewController directly, so clearing does not create a prompt controller or load
// its view just to empty it.
void GenerativeFillViewController::clearPrompt()
{
    m_photoEditorVC->promptCustomTextView()->setPrompt(QString());
    // The keywords belong to the prompt: they go with it.
    if (m_promptViewController && m_promptViewController->isViewLoaded()) m_promptViewController->clearPromptAndKeywords();
}

void GenerativeFillViewController::didTapPrompt()
{
    presentPromptSheet(*this, promptViewController().sharedFromThis());
}

// The first typed text opens the sheet and is then passed to it. Typing "c" and then "a" presents
// once: the second call finds a presented controller and only types in.
void GenerativeFillViewController::didTypeOnPrompt(const QString& typed)
{
    if (!presentedViewController()) didTapPrompt();
    promptViewController().typeIn(typed);
}

void GenerativeFillViewController::didTapAdvancedSettings()
{
    m_advanceSettings.present(*this, negativePrompt, cfg);
}

// The mask is checked first, for both fill types. Insert also needs typed text and a prompt free
// of banned words; remove skips both checks, as pushResult sends it with an empty prompt.
void GenerativeFillViewController::didTapGenerate(const QString& prompt)
{
    const std::optional<Image> mask = m_zoomingMaskView->paintedMask();
    if (!mask || ImageHelpers::isEmptyMask(*mask)) return showMessage(QStringLiteral("Use brush to draw mask"));
    // The keywords chosen in the prompt sheet go with the typed text.
    const QString sent = m_promptViewController ? m_promptViewController->promptWithKeywords(prompt) : prompt;
    if (selectedGenerativeFillType == GenerativeFillType::insert) {
        // Tests the typed text, not the text with keywords: spaces plus a chosen keyword still ask
        // for a prompt.
        if (prompt.trimmed().isEmpty()) return showMessage(QStringLiteral("Enter prompt to generate"));
        // The filter sees the keywords too. A match opens the prompt sheet, where the text can be
        // changed, and nothing is sent.
        if (ExplicitWordFilter::checkPrompt(sent).found) return didTapPrompt();
    }
    // The lock lets one press push one result screen. The lambda captures locals by reference, so
    // it relies on being run before this method returns.
    m_generateLock.sendByPush(*this, [&] { pushResult(sent, *mask); });
}

void GenerativeFillViewController::pushResult(const QString& prompt, const Image& mask)
{
    NavigationController* navigation = navigationController();
    if (!navigation || !inputImage) return;
    InpaintingDetail detail;
    detail.model_version = 1;
    // Text left over from insert mode is not sent with a remove job.
    detail.prompt = selectedGenerativeFillType == GenerativeFillType::insert ? prompt : QString();
    detail.originalImage = inputImage;
    detail.image = inputImage;
    detail.mask = mask;
    // No seed and isFixedSeed false: the job asks for no particular seed.
    detail.seed = std::nullopt;
    detail.negative_prompt = negativePrompt;
    detail.cfg = cfg;
    detail.isFixedSeed = false;
    auto useCase = SharedContainer::get().require<GenerateImageUsingInpaintProtocol>();
    auto result = Storyboard(SingleImageResultViewController::kStoryboard)
                      .instantiate<SingleImageResultViewController>(SingleImageResultViewController::kIdentifier);
    if (!result) return;
    // The model and picture are set before the push, so the result screen has them when its view
    // loads.
    result->viewModel = std::make_shared<SingleImageResultViewModel>(detail, useCase);
    result->originalImage = inputImage;
    navigation->pushViewController(result, true);
}

void GenerativeFillViewController::didSelectFillType(GenerativeFillType type)
{
    selectedGenerativeFillType = type;
}

// The zooming view and its inner drawing view each keep a pen mode, so both are told.
void GenerativeFillViewController::didSelectPenMode(ZqvLinePenMode mode)
{
    m_zoomingMaskView->setPenMode(mode);
    m_zoomingMaskView->drawView()->setPenMode(mode);
}

// Strokes on the mask would be lost, so the discard dialog comes first and didTapPrimary does the
// pop. With no mask or an empty one the screen closes at once.
void GenerativeFillViewController::didTapOnBackButton()
{
    const std::optional<Image> mask = m_zoomingMaskView->paintedMask();
    if (mask && !ImageHelpers::isEmptyMask(*mask)) return showDialog(*this, dialogVC, DialogType::DiscardChanges);
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

// The chosen picture comes back through imagePicked; photoLabDidFinish is left empty.
void GenerativeFillViewController::didTapOnGalleryButton()
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    request.labDelegate = this;
    request.imagePickingDelegate = this;
    openPhotoLab(*this, request);
}

// Hands over inputImage, which is the current picture without the painted strokes. Without a
// picture or a navigation controller the tap does nothing.
void GenerativeFillViewController::didTapOnSaveButton()
{
    NavigationController* navigation = navigationController();
    if (!navigation || !inputImage) return;
    auto save = Storyboard(QStringLiteral("Main")).instantiate<SaveViewController>(QStringLiteral("SaveViewController"));
    if (!save) return;
    save->image = inputImage;
    navigation->pushViewController(save, true);
}

// The work is queued on the main queue, and the guard covers the screen going away before it runs.
// The prompt is kept, unlike in takeResultBack.
void GenerativeFillViewController::imagePicked(const Image& image)
{
    QPointer<GenerativeFillViewController> guard(this);
    MainQueue::async(this, [guard, image] {
        if (!guard) return;
        if (guard->presentedViewController()) guard->dismiss(true);
        guard->inputImage = image;
        // The mask is what the drawing view holds, so strokes made for the old picture have to go
        // before the new one is shown.
        guard->m_zoomingMaskView->drawView()->setImage(std::nullopt);
        guard->m_zoomingMaskView->setInputImage(image);
    });
}

void GenerativeFillViewController::takeResultBack(const Image& image)
{
    // Set before the loaded check, so that a screen not yet loaded still starts with the kept
    // picture.
    inputImage = image;
    if (!isViewLoaded()) return; // the view shows it as it loads
    m_zoomingMaskView->drawView()->setImage(std::nullopt);
    // At once: coming back under the result screen lays nothing out again, so no later pass
    // would put the kept picture in place of the one the result was made from.
    m_zoomingMaskView->setInputImage(image);
    // Stays behind the loaded check, because it writes into the panel's prompt view.
    clearPrompt();
}

// Confirms the discard. The pop waits until the dialog has closed, and the guard and the
// navigation controller are tested then, as either may be gone.
void GenerativeFillViewController::didTapPrimary(DialogViewController& dialog)
{
    QPointer<GenerativeFillViewController> guard(this);
    dialog.dismiss(true, [guard] {
        if (guard && guard->navigationController()) guard->navigationController()->popViewController(true);
    });
}

// Keeps the user on the screen with the strokes untouched; the dialog's text is ignored.
void GenerativeFillViewController::didTapSecondary(DialogViewController& dialog, const QString&)
{
    dialog.dismiss(true);
}

void GenerativeFillViewController::didClose(DialogViewController&) {}

} // namespace ornivel
