/*
 * Runs the two ways into a face swap and leads both to openProcessing. An uploaded picture comes
 * back from the photo lab, has its faces counted behind a waiting card, and goes on if there is
 * exactly one. A described picture comes back from the prompt sheet as a detail and goes on
 * without a count, since no picture exists yet. Widgets are made in loadView and wired in
 * viewDidLoad, so setUpActions depends on loadView having run. Work that outlasts a call holds the
 * screen through a QPointer and gives up when it is gone.
 */
#include "features/roads/face/swap/FaceSwapHomeViewController.h"

#include "features/blocks/enhance/CropToFaceUsecase.h"
#include "features/blocks/enhance/FaceDetectionUsecase.h"
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/roads/face/swap/FaceSwapArtGenerationViewController.h"
#include "features/roads/face/swap/FaceSwapPhotoLab.h"
#include "features/roads/face/swap/FaceSwapProcessingViewController.h"
#include "features/roads/face/swap/FaceSwapProcessingViewModel.h"
#include "features/roads/face/swap/GenerateFaceSwapArtUsecase.h"
#include "features/roads/face/swap/GenerateFaceSwapSourceArtUsecase.h"
#include "features/blocks/tools/ToolsHomeAssetView.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/style/CustomDashedView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

// The face detector is resolved here from the shared container, so it is in place before a picture
// can come back from the photo lab.
FaceSwapHomeViewController::FaceSwapHomeViewController()
    : BaseViewController(kIdentifier)
    , faceDetection(SharedContainer::get().require<FaceDetectionUsecase>())
{
}

void FaceSwapHomeViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("faceSwapHomeView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* rootColumn = new QVBoxLayout(root);
    rootColumn->setContentsMargins(0, 0, 0, 0);
    // The placeholder grid below the actions is taller than the screen: the whole page scrolls.
    auto* scroll = new ScrollView(root);
    scroll->setObjectName(QStringLiteral("homeScrollView"));
    auto* page = new QWidget;
    scroll->setContentView(page);
    rootColumn->addWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto* heading = new Label(localized(QStringLiteral("Swap a face into any picture")), page);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(Typography::font(FontFace::SemiBold, 20));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* description = new Label(localized(QStringLiteral("Start with the picture the face goes into: upload one or have one made from a prompt.")), page);
    description->setFont(Typography::font(FontFace::Regular, 14));
    description->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    description->setWordWrap(true);
    column->addWidget(description);

    m_actionContainerView = new CustomDashedView(page);
    m_actionContainerView->setObjectName(QStringLiteral("actionContainerView"));
    m_actionContainerView->setCornerRadius(20);
    m_actionContainerView->setDashWidth(1.5);
    m_actionContainerView->setDashLength(6);
    m_actionContainerView->setBetweenDashesSpace(4);
    m_actionContainerView->setDashColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    auto* actions = new QVBoxLayout(m_actionContainerView);
    actions->setContentsMargins(16, 16, 16, 16);
    actions->setSpacing(12);
    // Both action views are bare at this point. Their type, look and tap handling are set in
    // setUpActions.
    m_uploadActionView = new GenerateButtonView(m_actionContainerView);
    m_uploadActionView->setObjectName(QStringLiteral("uploadActionView"));
    actions->addWidget(m_uploadActionView);
    m_generateAiActionView = new GenerateButtonView(m_actionContainerView);
    m_generateAiActionView->setObjectName(QStringLiteral("generateAiActionView"));
    actions->addWidget(m_generateAiActionView);
    column->addWidget(m_actionContainerView);

    // The placeholder grid fills itself.
    m_assetView = new ToolsHomeAssetView(page);
    m_assetView->setObjectName(QStringLiteral("assetView"));
    column->addWidget(m_assetView);
    // The stretch takes up spare height at the bottom, so the content stays at the top when the
    // page is taller than it needs.
    column->addStretch(1);
    setView(root);
}

void FaceSwapHomeViewController::viewDidLoad()
{
    // One dialog serves both failed face checks. It has to exist before showFaceCheckResult hands
    // it to showDialog, and this screen is its delegate so that the button taps arrive below.
    m_dialog = std::make_shared<DialogViewController>();
    m_dialog->delegate.reset(this);
    setUpActions();
}

// Each of these accessors calls view() before reading its pointer, because the pointers are null
// until loadView has filled them.
GenerateButtonView* FaceSwapHomeViewController::generateAiActionView() { view(); return m_generateAiActionView; }
GenerateButtonView* FaceSwapHomeViewController::uploadActionView() { view(); return m_uploadActionView; }
CustomDashedView* FaceSwapHomeViewController::actionContainerView() { view(); return m_actionContainerView; }
ToolsHomeAssetView* FaceSwapHomeViewController::assetView() { view(); return m_assetView; }

void FaceSwapHomeViewController::setUpActions()
{
    // The type is set first and configureForButtonType called after it, for both views, so that
    // the configuration is made for the new type.
    m_uploadActionView->setButtonType(GenerateButtonView::ButtonType::upload);
    m_uploadActionView->configureForButtonType();
    m_generateAiActionView->setButtonType(GenerateButtonView::ButtonType::generateAi);
    m_generateAiActionView->configureForButtonType();
    for (GenerateButtonView* action : {m_uploadActionView.data(), m_generateAiActionView.data()}) action->setCursor(Qt::PointingHandCursor);
    auto* upload = new TapGestureRecognizer(m_uploadActionView);
    upload->addAction([this](GestureRecognizer&) { uploadLocalAction(); });
    auto* generate = new TapGestureRecognizer(m_generateAiActionView);
    generate->addAction([this](GestureRecognizer&) { generateAIImage(); });
}

void FaceSwapHomeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setUpNavigationBar();
}

void FaceSwapHomeViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // The bar is hidden again on the way out. The processing screen does the same, so each screen
    // has to show the bar for itself when it appears.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

// Runs on each appearance, because viewWillDisappear has hidden the bar. A new back control
// replaces the former one. Outside a navigation controller it does nothing.
void FaceSwapHomeViewController::setUpNavigationBar()
{
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    navigation->setNavigationBarHidden(false, true);
    // Without a toolTitle the bar is shown, but this method adds neither the back control nor the
    // info button.
    if (!toolTitle) return;
    // The callback is kept by the back control, so it checks a QPointer and not a bare this in
    // case the screen has gone by then.
    QPointer<FaceSwapHomeViewController> self(this);
    auto* back = new NavigationBarBackButtonView(localized(*toolTitle), navigation, [self] {
        if (self) self->didTapOnBackButton();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    addRightInfoButton([] { Diagnostics::log(QStringLiteral("setUpNavigationBar()"), QStringLiteral("info tap")); });
}

void FaceSwapHomeViewController::didTapOnBackButton()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

void FaceSwapHomeViewController::uploadLocalAction()
{
    openFaceSwapPhotoLab(*this, this);
}

// Counts the faces in an upload while a waiting card is shown. Counting and a minimum wait run
// side by side, and the later of the two triggers the decision. A dataset without a usable
// original is dropped before the card is presented, so the user simply stays on this screen.
void FaceSwapHomeViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    if (!dataset.original || dataset.original->isNull()) return;
    // Taken by value, as the callbacks below run after this call has returned and the dataset
    // reference may no longer be valid.
    const Image picture = *dataset.original;
    std::shared_ptr<ViewController> waiting = FaceFixProcessingDialogViewController::instantiate();
    if (!waiting) waiting = std::make_shared<FaceFixProcessingDialogViewController>();
    present(waiting, true);

    // The card stays for the wait even when the count is quicker, and until the count is done.
    struct Check {
        // Optional so that "not counted yet" differs from a count of 0. A plain int starting at 0
        // would look like a finished check without a face.
        std::optional<int> faces;
        bool waited = false;
    };
    // Shared ownership, because both callbacks write to the same Check after this method has
    // returned.
    auto check = std::make_shared<Check>();
    QPointer<FaceSwapHomeViewController> self(this);
    // Both callbacks end here. If the count finishes first, faces is set but waited is still
    // false, so the call returns and the timer's call goes on. If the wait ends first, faces is
    // still empty and the count's call goes on. Either way one call passes the test.
    auto decideWhenReady = [self, check, waiting, picture] {
        if (!check->faces || !check->waited || !self) return;
        const int faces = *check->faces;
        // The result is shown from the dismissal's completion, so that the push or the dialog does
        // not start while the card is still presented.
        waiting->dismiss(true, [self, picture, faces] {
            if (self) self->showFaceCheckResult(picture, faces);
        });
    };
    faceDetection->execute(picture, this, [check, decideWhenReady](std::vector<FaceFeature> found) {
        check->faces = int(found.size());
        decideWhenReady();
    });
    MainQueue::asyncAfter(kFaceCheckWait, this, [check, decideWhenReady] {
        check->waited = true;
        decideWhenReady();
    });
}

void FaceSwapHomeViewController::showFaceCheckResult(const Image& picture, int faceCount)
{
    // One face goes on with the picture as target and no detail. A count of 0 gives
    // FaceNotDetected, and 2 or more gives MultipleFaceDetected.
    if (faceCount == 1) return openProcessing(picture, std::nullopt);
    showDialog(*this, m_dialog, faceCount == 0 ? DialogType::FaceNotDetected : DialogType::MultipleFaceDetected);
}

// Callers in this class fill exactly one of the two arguments: an upload passes a picture and no
// detail, the prompt sheet a detail and no picture. The processing screen then either shows the
// target or starts generating one.
void FaceSwapHomeViewController::openProcessing(const std::optional<Image>& targetImage,
                                                const std::optional<TextToImageDetail>& detail)
{
    auto processing = std::make_shared<FaceSwapProcessingViewController>();
    Container& container = SharedContainer::get();
    // Assigned before the push, because the processing screen reads viewModel while setting itself
    // up, and without one it would start no generation.
    processing->viewModel = std::make_shared<FaceSwapProcessingViewModel>(
        container.require<GenerateFaceSwapSourceArtUsecase>(), container.require<FaceDetectionUsecase>(),
        container.require<CropToFaceUsecase>(), container.require<GenerateFaceSwapArtUsecase>(), targetImage, detail);
    if (NavigationController* navigation = navigationController()) navigation->pushViewController(processing, true);
}

void FaceSwapHomeViewController::generateAIImage()
{
    // No earlier detail is passed: a prompt begun from this screen does not continue a former one,
    // unlike the processing screen's edit.
    present(FaceSwapArtGenerationViewController::makeSheet(this, std::nullopt), true);
}

void FaceSwapHomeViewController::artGenerationDidFinish(FaceSwapArtGenerationViewController& sheet, const TextToImageDetail& detail)
{
    QPointer<FaceSwapHomeViewController> self(this);
    // The detail is captured by value, as the reference comes from the sheet that is being
    // dismissed. Processing is pushed when the sheet has gone.
    sheet.dismiss(true, [self, detail] {
        if (self) self->openProcessing(std::nullopt, detail);
    });
}

// Both buttons just close the dialog. The rejected picture is not kept, so the user can start
// again with another upload or a prompt.
void FaceSwapHomeViewController::didTapPrimary(DialogViewController& dialog)
{
    dialog.dismiss(true);
}

void FaceSwapHomeViewController::didTapSecondary(DialogViewController& dialog, const QString&)
{
    dialog.dismiss(true);
}

} // namespace ornivel
