/*
 * Shows a face swap from the choice of pictures to the saved result. The view model holds the
 * pictures and does the work; this screen passes it taps and picked pictures and redraws when it
 * calls back. Generation of a target runs through sourceArtGenerationDidStart, sourceArtDidArrive
 * and sourceArtGenerationDidEnd, the swap through the matching faceSwap callbacks, and failures
 * through faceSwapDidFail. Button states are recomputed from the view model after each step, so
 * its pictures and flags must be up to date before it calls. The photo lab, prompt sheet and
 * dialog all report back here as well.
 */
#include "features/roads/face/swap/FaceSwapProcessingViewController.h"

#include "features/roads/face/swap/FaceSwapActionButton.h"
#include "features/roads/face/swap/FaceSwapArtGenerationViewController.h"
#include "features/roads/face/swap/FaceSwapPhotoLab.h"
#include "features/roads/face/swap/FaceSwapImageComponent.h"
#include "features/roads/face/swap/FaceSwapProcessingViewModel.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "data/storage/PhotoManager.h"
#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerAnimation.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/controls/Toast.h"
#include "ui/controls/VerticalButton.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/FailureDialog.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <limits>

namespace ornivel {

namespace {
constexpr int kScanLineHeight = 6;
// The line is made this much longer than the picture is wide, so that its rounded right end lies
// beyond the picture's edge.
constexpr int kScanLineOverhang = 30;
const QString kScanAnimationKey = QStringLiteral("lineScanAnimation");
} // namespace

FaceSwapProcessingViewController::FaceSwapProcessingViewController() : BaseViewController(kNibName) {}

FaceSwapProcessingViewController::~FaceSwapProcessingViewController() = default;

void FaceSwapProcessingViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("faceSwapProcessingView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);

    m_counterView = new LayerView(root);
    m_counterView->setObjectName(QStringLiteral("counterView"));
    m_counterView->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    m_counterView->layer().setCornerRadius(14);
    m_counterView->setFixedHeight(28);
    auto* counterPad = new QHBoxLayout(m_counterView);
    counterPad->setContentsMargins(14, 0, 14, 0);
    m_counterLabel = new Label(QStringLiteral("0.0s"), m_counterView);
    m_counterLabel->setObjectName(QStringLiteral("counterLabel"));
    m_counterLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_counterLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    counterPad->addWidget(m_counterLabel);
    // Shown by sourceArtGenerationDidStart and hidden again when generation ends. A swap does not
    // use the counter.
    m_counterView->hide();
    column->addWidget(m_counterView, 0, Qt::AlignHCenter);

    auto* stage = new QWidget(root);
    auto* stageGrid = new QGridLayout(stage);
    stageGrid->setContentsMargins(0, 0, 0, 0);
    m_imageComponentView = new ResultsImageComponentView(stage);
    m_imageComponentView->setObjectName(QStringLiteral("imageComponentView"));
    stageGrid->addWidget(m_imageComponentView, 0, 0);
    m_animationContainer = new QWidget(stage);
    m_animationContainer->setObjectName(QStringLiteral("animationContainer"));
    // The container lies in the same grid cell as the picture card and above it. Without this
    // attribute it would take the clicks meant for the card's buttons.
    m_animationContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    stageGrid->addWidget(m_animationContainer, 0, 0);
    column->addWidget(stage, 1);

    m_actionBottomView = new QWidget(root);
    m_actionBottomView->setObjectName(QStringLiteral("actionBottomView"));
    auto* bottom = new QVBoxLayout(m_actionBottomView);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(16);
    m_secondaryActionStack = new QWidget(m_actionBottomView);
    m_secondaryActionStack->setObjectName(QStringLiteral("secondaryActionStack"));
    auto* cards = new QHBoxLayout(m_secondaryActionStack);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(16);
    // This stretch and the one after the last card share the spare width, which keeps the row
    // centred.
    cards->addStretch(1);
    auto* upload = new VerticalButton(localized(QStringLiteral("Add Face")), m_secondaryActionStack);
    upload->setPadding(8);
    m_uploadForgroundBtn = upload;
    m_uploadForgroundBtn->setObjectName(QStringLiteral("uploadForgroundBtn"));
    m_uploadForgroundBtn->setImage(ImageAssets::named(QStringLiteral("gallery-export")));
    m_uploadForgroundBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_uploadForgroundBtn->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    m_uploadForgroundBtn->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    m_uploadForgroundBtn->setFont(Typography::font(FontFace::Medium, 13));
    m_uploadForgroundBtn->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    m_uploadForgroundBtn->setCornerRadius(12);
    // The same square as a card's picture, so the row keeps its width when the face card takes the
    // button's place.
    m_uploadForgroundBtn->setFixedSize(FaceSwapImageComponent::kSide, FaceSwapImageComponent::kSide);
    m_uploadForgroundBtn->setCursor(Qt::PointingHandCursor);
    cards->addWidget(m_uploadForgroundBtn, 0, Qt::AlignTop);
    m_foreground = new FaceSwapImageComponent(m_secondaryActionStack);
    m_foreground->setObjectName(QStringLiteral("foregroundImageComponent"));
    // The face card stays hidden behind the Add Face button until photoLabDidFinish has accepted a
    // face picture.
    m_foreground->hide();
    cards->addWidget(m_foreground, 0, Qt::AlignTop);
    m_arrowImageView = new ImageView(m_secondaryActionStack);
    m_arrowImageView->setObjectName(QStringLiteral("arrowImageView"));
    m_arrowImageView->setFixedSize(28, FaceSwapImageComponent::kSide);
    m_arrowImageView->setContentMode(ContentMode::ScaleAspectFit);
    cards->addWidget(m_arrowImageView, 0, Qt::AlignTop);
    m_background = new FaceSwapImageComponent(m_secondaryActionStack);
    m_background->setObjectName(QStringLiteral("backgroundImageComponent"));
    cards->addWidget(m_background, 0, Qt::AlignTop);
    cards->addStretch(1);
    bottom->addWidget(m_secondaryActionStack);
    m_actionButton = new FaceSwapActionButton(m_actionBottomView);
    bottom->addWidget(m_actionButton);
    column->addWidget(m_actionBottomView);

    connect(m_uploadForgroundBtn, &Button::clicked, this, &FaceSwapProcessingViewController::uploadAction);
    setView(root);
}

void FaceSwapProcessingViewController::viewDidLoad()
{
    setUpScreen();
}

// These accessors call view() first, since the pointers they return are null until loadView has
// run.
Button* FaceSwapProcessingViewController::uploadForgroundBtn() { view(); return m_uploadForgroundBtn; }
Label* FaceSwapProcessingViewController::counterLabel() { view(); return m_counterLabel; }
QWidget* FaceSwapProcessingViewController::counterView() { view(); return m_counterView; }
QWidget* FaceSwapProcessingViewController::animationContainer() { view(); return m_animationContainer; }
QWidget* FaceSwapProcessingViewController::actionBottomView() { view(); return m_actionBottomView; }
FaceSwapActionButton* FaceSwapProcessingViewController::actionButton() { view(); return m_actionButton; }
ImageView* FaceSwapProcessingViewController::arrowImageView() { view(); return m_arrowImageView; }
FaceSwapImageComponent* FaceSwapProcessingViewController::foregroundImageComponent() { view(); return m_foreground; }
FaceSwapImageComponent* FaceSwapProcessingViewController::backgroundImageComponent() { view(); return m_background; }
ResultsImageComponentView* FaceSwapProcessingViewController::imageComponentView() { view(); return m_imageComponentView; }

// Wires the finished view to its delegates and picks the starting state. With a target in the view
// model, that picture is shown at once. Otherwise placeholders are shown and the generation of a
// target begins.
void FaceSwapProcessingViewController::setUpScreen()
{
    m_dialog = std::make_shared<DialogViewController>();
    m_dialog->delegate.reset(this);

    // Disabled at first, because no face has been chosen yet. refreshSwapButton changes this when
    // the pictures arrive.
    m_actionButton->currentState = FaceSwapActionButton::FaceSwapActionState::disabled;
    m_actionButton->updateState();
    m_arrowImageView->setImage(ImageAssets::named(QStringLiteral("arrow-swap-horizontal")));
    m_arrowImageView->setRenderingMode(ImageRenderingMode::Template);
    m_arrowImageView->setTintColor(UIColor::orNeutral(UIColor::surfaceContainerMedium()));

    // Only before/after is offered here, and only once there is a swap; the card's other
    // buttons stay hidden.
    m_imageComponentView->isBeforeAfterEnabled = false;
    // The trailing button is the one that comes back, in faceSwapDidArrive.
    for (QWidget* button : {static_cast<QWidget*>(m_imageComponentView->trailingBottomButton()),
                            static_cast<QWidget*>(m_imageComponentView->leadingBottomButton()),
                            static_cast<QWidget*>(m_imageComponentView->feedbackBtn())})
        if (button) button->hide();

    m_foreground->delegate.reset(this);
    m_background->delegate.reset(this);
    // This flag is how faceSwapImageComponentDidTapEdit tells which of the two cards was tapped.
    m_foreground->isBackgroundComponent = false;
    m_background->isBackgroundComponent = true;
    m_foreground->isGenerative = false;
    m_foreground->updateMode();

    // Connected before generateSourceArt below, so that the start of the generation already
    // reaches this screen.
    if (viewModel) viewModel->delegate.reset(this);
    if (viewModel && viewModel->backgroundImage) {
        showUploadedTarget();
    } else {
        // A target made from a prompt gets the prompt link on its card, where an uploaded one gets
        // the pick-again button.
        m_background->isGenerative = true;
        m_background->updateMode();
        // Placeholders go in before the generation starts, so the screen has something to show
        // during the wait.
        showPlaceholders();
        if (viewModel) viewModel->generateSourceArt();
    }
    auto* tap = new TapGestureRecognizer(m_actionButton);
    tap->addAction([this](GestureRecognizer&) { tappedSwapFace(); });
}

void FaceSwapProcessingViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setUpNavigationBar();
}

void FaceSwapProcessingViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Matches the home screen, which shows the bar again for itself when it reappears.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void FaceSwapProcessingViewController::setUpNavigationBar()
{
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    navigation->setNavigationBarHidden(false, true);
    // The back control keeps the callback, so the screen is checked before it is used.
    QPointer<FaceSwapProcessingViewController> self(this);
    auto* back = new NavigationBarBackButtonView(QString(), navigation, [self] {
        if (self) self->didTapOnBackButton();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    addLeftInfoButton([] { Diagnostics::log(QStringLiteral("setUpNavigationBar()"), QStringLiteral("leading info")); });
}

void FaceSwapProcessingViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    BaseViewController::traitCollectionDidChange(previous);
    // The trait change can come before the view is loaded, when the widgets that showPlaceholders
    // writes to are still null.
    if (!isViewLoaded()) return;
    // The placeholders come in a dark and a light version and have to follow the style. A real
    // target does not depend on it and is left alone.
    if (!viewModel || !viewModel->backgroundImage) showPlaceholders();
}

void FaceSwapProcessingViewController::showPlaceholders()
{
    // Keeps a real target from being covered by a placeholder, whoever calls.
    if (viewModel && viewModel->backgroundImage) return;
    const bool dark = traitCollection().userInterfaceStyle == UserInterfaceStyle::Dark;
    const Image placeholder = ImageAssets::named(dark ? QStringLiteral("DarkPlaceholder-result") : QStringLiteral("LightPlaceholder-result"));
    m_imageComponentView->primaryImage = placeholder;
    m_imageComponentView->showPrimaryImage(placeholder);
    m_background->setImage(placeholder);
}

void FaceSwapProcessingViewController::showUploadedTarget()
{
    // An uploaded picture has no prompt to edit, so the card is switched to pick-again before the
    // picture goes in.
    m_background->isGenerative = false;
    m_background->updateMode();
    if (viewModel && viewModel->backgroundImage) showTarget(*viewModel->backgroundImage);
}

// Puts the whole target on the large card and a crop of its face on the small one. Uploaded and
// generated targets both pass through here.
void FaceSwapProcessingViewController::showTarget(const Image& target)
{
    m_imageComponentView->primaryImage = target;
    m_imageComponentView->showPrimaryImage(target);
    cropInto(m_background, target);
}

void FaceSwapProcessingViewController::cropInto(FaceSwapImageComponent* card, const Image& picture)
{
    if (!viewModel || !card) return;
    // The crop may finish after the card has been destroyed, so the callback holds a QPointer and
    // drops the result in that case.
    QPointer<FaceSwapImageComponent> target(card);
    // The crop completes on the main thread.
    viewModel->cropFaceUsecase->execute(picture, [target](Image cropped) {
        if (target) target->setImage(cropped);
    });
}

// Bottom actions.

void FaceSwapProcessingViewController::setBottomActionsEnabled(bool enabled)
{
    // Flag, input and alpha change together here, so that the area does not look active while it
    // ignores taps, or the other way round.
    isBottomActionViewEnabled = enabled;
    UserInteraction::setEnabled(m_actionBottomView, enabled);
    ViewAlpha::setAlpha(m_actionBottomView, enabled ? 1.0 : kDisabledAlpha);
}

void FaceSwapProcessingViewController::refreshBottomActions()
{
    // Asks the view model instead of assuming that the finished job was the last one. Without a
    // view model the area is enabled.
    setBottomActionsEnabled(!viewModel || !viewModel->isBusy());
}

// Derives the button's state from the view model. Loading is tested first and wins over missing
// pictures. After that, one missing picture is enough to disable: with a face chosen but the
// target still being generated, the button stays disabled until sourceArtDidArrive.
void FaceSwapProcessingViewController::refreshSwapButton()
{
    using State = FaceSwapActionButton::FaceSwapActionState;
    if (!viewModel) return;
    State state = State::default_;
    if (viewModel->showFaceSwapLoading) state = State::loading;
    else if (!viewModel->forgroundImage || !viewModel->backgroundImage) state = State::disabled;
    m_actionButton->currentState = state;
    m_actionButton->updateState();
}

void FaceSwapProcessingViewController::tappedSwapFace()
{
    if (viewModel) viewModel->swapFaces();
}

void FaceSwapProcessingViewController::uploadAction()
{
    // The photo lab's answer does not say what the picture is for, so the purpose is noted before
    // the lab is opened. False means the face.
    pickingBackgroundImage = false;
    openPhotoLab();
}

void FaceSwapProcessingViewController::didTapOnBackButton()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

void FaceSwapProcessingViewController::openPhotoLab()
{
    openFaceSwapPhotoLab(*this, this);
}

void FaceSwapProcessingViewController::openPromptEditor()
{
    // Passing the last request lets the user change the former prompt instead of starting over.
    // Without a view model the sheet opens empty.
    std::optional<TextToImageDetail> detail;
    if (viewModel) detail = viewModel->requestObject;
    present(FaceSwapArtGenerationViewController::makeSheet(this, detail), true);
}

// Takes a picked picture as target or as face, depending on pickingBackgroundImage. The view model
// and cards change only after detection has found exactly one face, so a rejected picture leaves
// the former choice in place.
void FaceSwapProcessingViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    if (!dataset.original || dataset.original->isNull() || !viewModel) return;
    const Image picture = *dataset.original;
    // Copied now, because detection ends later and another tap could have changed the member by
    // then.
    const bool target = pickingBackgroundImage;
    QPointer<FaceSwapProcessingViewController> self(this);
    viewModel->faceDetectionUsecase->execute(picture, this, [self, picture, target](std::vector<FaceFeature> faces) {
        if (!self || !self->viewModel) return;
        // No face and several faces lead to the same dialog here, while the home screen tells the
        // two apart.
        if (faces.size() != 1) return self->showFailureDialog(DialogType::FaceNotDetected);
        if (target) {
            self->viewModel->backgroundImage = picture;
            // The new target was uploaded, so a card that offered to edit the prompt must now
            // offer to pick again.
            self->m_background->isGenerative = false;
            self->m_background->updateMode();
            self->showTarget(picture);
        } else {
            self->viewModel->forgroundImage = picture;
            self->m_foreground->isGenerative = false;
            self->m_foreground->updateMode();
            self->cropInto(self->m_foreground, picture);
            // From the first accepted face on, the card stands where the Add Face button was, and
            // its own edit button serves to change the face.
            self->m_foreground->show();
            self->m_uploadForgroundBtn->hide();
        }
        // This picture may complete the pair, in which case the swap button becomes available.
        self->refreshSwapButton();
    });
}

void FaceSwapProcessingViewController::artGenerationDidFinish(FaceSwapArtGenerationViewController& sheet,
                                                              const TextToImageDetail& detail)
{
    QPointer<FaceSwapProcessingViewController> self(this);
    sheet.dismiss(true, [self, detail] {
        if (!self || !self->viewModel) return;
        // Stored before generating, so that the new run uses the edited prompt and a later
        // openPromptEditor shows it again.
        self->viewModel->requestObject = detail;
        self->viewModel->generateSourceArt();
    });
}

void FaceSwapProcessingViewController::faceSwapImageComponentDidTapEdit(FaceSwapImageComponent& component)
{
    // Sets the purpose for photoLabDidFinish in the same way as uploadAction does, but from the
    // tapped card.
    pickingBackgroundImage = component.isBackgroundComponent;
    openPhotoLab();
}

void FaceSwapProcessingViewController::faceSwapImageComponentDidTapRegenerate(FaceSwapImageComponent&)
{
    openPromptEditor();
}

// Source art.

void FaceSwapProcessingViewController::sourceArtGenerationDidStart()
{
    // The flag comes before updateGenerating, which reads it to show the label and hide the prompt
    // link.
    m_background->isGenerating = true;
    m_background->updateGenerating();
    setBottomActionsEnabled(false);
    m_counterView->show();
    // Counting restarts with each generation, so the time of an earlier run is not carried over.
    second = 0;
    miliSecond = 0;
    m_counterLabel->setText(QStringLiteral("0.0s"));
    m_timer = RepeatingTimer::scheduledTimer(kCounterInterval, true, this, [this] { tick(); });
}

void FaceSwapProcessingViewController::tick()
{
    // miliSecond counts tenths of a second and stays between 0 and 9. From 2.9 the next tick makes
    // it 10, which resets it to 0 and raises second to 3, so the label reads 3.0s and not 2.10s.
    if (++miliSecond == 10) {
        miliSecond = 0;
        ++second;
    }
    m_counterLabel->setText(QStringLiteral("%1.%2s").arg(second).arg(miliSecond));
}

void FaceSwapProcessingViewController::stopCounter()
{
    // The timer is dropped before the values are cleared, and the label is reset so that the next
    // run does not open with an old time.
    m_timer.reset();
    second = 0;
    miliSecond = 0;
    m_counterLabel->setText(QStringLiteral("0.0s"));
}

void FaceSwapProcessingViewController::sourceArtGenerationDidEnd()
{
    m_background->isGenerating = false;
    m_background->updateGenerating();
    // Enabled through the view model's busy state and not outright, since the end of this
    // generation does not prove that nothing else is running.
    refreshBottomActions();
    m_counterView->hide();
    stopCounter();
}

void FaceSwapProcessingViewController::sourceArtDidArrive(const Image& target)
{
    showTarget(target);
    // With a face already chosen, the arrival of the target is what makes the swap possible.
    refreshSwapButton();
}

// Face swap.

void FaceSwapProcessingViewController::faceSwapDidStart()
{
    m_actionButton->currentState = FaceSwapActionButton::FaceSwapActionState::loading;
    m_actionButton->updateState();
    // Locks the cards as well as the button, so that the pictures cannot be changed from here
    // during the swap.
    setBottomActionsEnabled(false);
    startScanAnimation();
}

void FaceSwapProcessingViewController::faceSwapDidEnd()
{
    // Reads showFaceSwapLoading again, so the view model must have cleared it before calling;
    // otherwise the button would stay in its loading state.
    refreshSwapButton();
    refreshBottomActions();
    stopScanAnimation();
}

// Turns the large card into a before/after view with the swap on top, and offers the download.
void FaceSwapProcessingViewController::faceSwapDidArrive(const Image& swapped)
{
    // Must come before primaryImage is overwritten, or the before and after pictures would be the
    // same.
    m_imageComponentView->originalImage = m_imageComponentView->primaryImage;
    m_imageComponentView->primaryImage = swapped;
    m_imageComponentView->showPrimaryImage(swapped);
    // Also opens the way for saveSwappedPicture, which refuses while this is false, as it is from
    // setUpScreen on.
    m_imageComponentView->isBeforeAfterEnabled = true;
    if (QWidget* trailing = m_imageComponentView->trailingBottomButton()) trailing->show();
    QPointer<FaceSwapProcessingViewController> self(this);
    addDownloadButton([self] {
        if (self) self->saveSwappedPicture();
    });
}

// Writes the picture on the large card to the photo library. Nothing happens before a first swap
// has arrived, and m_saving lets one save run at a time.
void FaceSwapProcessingViewController::saveSwappedPicture()
{
    if (!m_imageComponentView->primaryImage || !m_imageComponentView->isBeforeAfterEnabled) return;
    // A second press before the first save has ended would write the picture twice.
    if (m_saving) return Diagnostics::log(QStringLiteral("saveSwappedPicture()"), QStringLiteral("The image is being saved"));
    // Created at the first save and kept for later ones.
    if (!m_photoManager) m_photoManager = std::make_shared<PhotoManager>(QStringLiteral("Ornivel"));
    m_saving = true;
    QPointer<FaceSwapProcessingViewController> self(this);
    // The photo library answers on a worker thread.
    m_photoManager->saveImage(*m_imageComponentView->primaryImage, [self](bool success, std::optional<OrnivelError>) {
        // The answer is moved to the main thread before the screen is touched, because m_saving,
        // the alert and the toast belong there. The QPointer is tested after the move, as the
        // screen may go in between.
        MainQueue::async([self, success] {
            if (!self) return;
            // Cleared before the result is looked at, so that a failed save can be tried again.
            self->m_saving = false;
            if (!success) {
                showAlert(*self, localized(QStringLiteral("Error")),
                          localized(QStringLiteral("Please give Photo Library access in settings in order to save photos.")), false,
                          localized(QStringLiteral("Ok")));
                return;
            }
            Toast::showToast(self->view(), localized(QStringLiteral("Saved to your photos")), UIColor::orNeutral(UIColor::onSurface()),
                             Typography::font(FontFace::Medium, 14), UIColor::orNeutral(UIColor::surfaceContainerHighest()), 2.0);
        });
    });
}

// Lays a cover over the picture and lets a thin line run up and down it until stopScanAnimation.
// The picture's position is taken once at the start, so the cover does not follow a later change
// of layout.
void FaceSwapProcessingViewController::startScanAnimation()
{
    // Removes a cover left from an earlier start, so two lines do not run at once.
    stopScanAnimation();
    QWidget* picture = m_imageComponentView->primaryImageView();
    if (!picture) return;
    // The container and the card are siblings over the same area.
    const QRect frame(m_animationContainer->mapFromGlobal(picture->mapToGlobal(QPoint(0, 0))), picture->size());
    auto* cover = new LayerView(m_animationContainer);
    cover->setObjectName(QStringLiteral("scanAnimationView"));
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setGeometry(frame.x(), frame.y(), m_animationContainer->width(), frame.height());
    auto line = std::make_shared<Layer>();
    line->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    line->setFrame(QRectF(0, 0, frame.width() + kScanLineOverhang, kScanLineHeight));
    line->setCornerRadius(kScanLineHeight / 2.0);
    cover->layer().addSublayer(line);
    // Start and end share this x, so the line moves only vertically, from just above the top edge
    // at -1 to the picture's full height.
    const double centreX = line->position().x();
    LayerAnimation sweep = LayerAnimation::basic(LayerProperty::Position, QPointF(centreX, -1.0),
                                                 QPointF(centreX, double(frame.height())), kScanDuration);
    // Each sweep runs back the way it came, so the line does not jump from the bottom to the top.
    sweep.autoreverses = true;
    // The largest double stands for a repeat without a practical end; the animation stops when its
    // cover is removed.
    sweep.repeatCount = std::numeric_limits<double>::max();
    line->addAnimation(sweep, kScanAnimationKey);
    // Qt leaves a child widget hidden when it is added to a parent that is already visible, so the
    // cover has to be shown explicitly.
    cover->show();
    m_animationView = cover;
}

void FaceSwapProcessingViewController::stopScanAnimation()
{
    // deleteLater puts the deletion off until control returns to the event loop. The pointer is
    // cleared at once, so a second call finds nothing to delete.
    if (m_animationView) m_animationView->deleteLater();
    m_animationView = nullptr;
}

// Failures and the dialog.

void FaceSwapProcessingViewController::faceSwapDidFail(const OrnivelError& error)
{
    // The bottom area is brought back in line with the view model first, because every path below
    // returns from the method.
    refreshBottomActions();
    if (const auto dialog = FailureDialog::of(error)) return showFailureDialog(dialog->type, dialog->message);
    switch (error.kind()) {
    // This type, unlike plain FaceNotDetected, has follow-ups in the tap handlers: its primary
    // button opens the prompt editor and its secondary one generates again.
    case OrnivelError::Case::faceNotFound: return showFailureDialog(DialogType::FaceNotDetectedEdit);
    case OrnivelError::Case::NSFW: return showFailureDialog(DialogType::ExplicitWords);
    case OrnivelError::Case::unauthorized: return showFailureDialog(DialogType::Custom, error.errorDescription());
    // Logged without a dialog; saveSwappedPicture shows its own alert when a save fails.
    case OrnivelError::Case::photoLibraryAccessFailure:
        Diagnostics::log(QStringLiteral("faceSwapDidFail(_:)"), error.errorDescription());
        return;
    default: return showFailureDialog(DialogType::ProcessingFailed);
    }
}

void FaceSwapProcessingViewController::showFailureDialog(DialogType type, const std::optional<QString>& message)
{
    // The tap handlers get the dialog controller but not its type, so the type is noted here for
    // them.
    m_shownDialog = type;
    showDialog(*this, m_dialog, type, message);
}

void FaceSwapProcessingViewController::leaveWhenNoTarget()
{
    // With a target on screen the user still has something to work with and stays. Without one the
    // screen is left, as there is nothing to swap into.
    if (viewModel && viewModel->backgroundImage) return;
    didTapOnBackButton();
}

// Closes the dialog and then acts on the type that was shown: a retry for failed processing or a
// lost connection, the prompt editor when the generated picture had no face. For other types,
// closing is all that happens.
void FaceSwapProcessingViewController::didTapPrimary(DialogViewController& dialog)
{
    // Read before the dismissal, since a new failure could overwrite the member before the
    // completion runs.
    const std::optional<DialogType> shown = m_shownDialog;
    QPointer<FaceSwapProcessingViewController> self(this);
    dialog.dismiss(true, [self, shown] {
        if (!self || !shown || !self->viewModel) return;
        switch (*shown) {
        case DialogType::ProcessingFailed:
        case DialogType::NoInternetConnection:
            // retryBlock may be empty, and calling an empty std::function would throw, so it is
            // tested first.
            if (self->viewModel->retryBlock) self->viewModel->retryBlock();
            break;
        case DialogType::FaceNotDetectedEdit: self->openPromptEditor(); break;
        default: break;
        }
    });
}

void FaceSwapProcessingViewController::didTapSecondary(DialogViewController& dialog, const QString&)
{
    const std::optional<DialogType> shown = m_shownDialog;
    QPointer<FaceSwapProcessingViewController> self(this);
    dialog.dismiss(true, [self, shown] {
        if (!self || !shown || !self->viewModel) return;
        switch (*shown) {
        case DialogType::ProcessingFailed:
        // Declining the retry leaves the screen when there is no target. If the swap failed with a
        // target in place, the pictures stay for another try.
        case DialogType::NoInternetConnection: self->leaveWhenNoTarget(); break;
        // Generates again from the request as it stands, without passing through the prompt
        // editor.
        case DialogType::FaceNotDetectedEdit: self->viewModel->generateSourceArt(); break;
        default: break;
        }
    });
}

void FaceSwapProcessingViewController::didClose(DialogViewController&)
{
    // Closing is treated like declining the retry, but for every dialog type, since m_shownDialog
    // is not consulted.
    leaveWhenNoTarget();
}

} // namespace ornivel
