/*
 * Requests pictures in batches, shows the chosen one in a card over a strip of thumbnails, and
 * lets the user save it, keep it or leave. loadedImages is the master list: generateMoreResults()
 * adds placeholders marked with a run number, replies fill or remove them by that number, and
 * syncGrid() copies the list to the strip after each change. viewModel and originalImage have to
 * be set before the view loads, since viewDidLoad() reads both and starts the first batch. Leaving
 * goes through exitRequest(), whose dialog is answered in didTapPrimary() or didTapSecondary().
 */
#include "features/blocks/single_result/SingleImageResultViewController.h"

#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultEditor.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
#include "features/blocks/results/ResultPictureName.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/FailureDialog.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/RequestCancellation.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

SingleImageResultViewController::SingleImageResultViewController()
    : BaseViewController(QStringLiteral("SingleImageResultViewController"))
{
}

SingleImageResultViewController::~SingleImageResultViewController() = default;

void SingleImageResultViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("singleImageResultView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);
    m_card = new ResultsImageComponentView(root);
    m_card->setObjectName(QStringLiteral("previewImageResultComponentView"));
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The card takes all the height that the fixed strip below leaves over.
    layout->addWidget(m_card, 1);
    m_resultsContainerView = new QWidget(root);
    m_resultsContainerView->setObjectName(QStringLiteral("resultsContainerView"));
    m_resultsContainerView->setFixedHeight(kResultsHeight);
    layout->addWidget(m_resultsContainerView);
    setView(root);
}

ResultsImageComponentView* SingleImageResultViewController::previewImageResultComponentView() { return view(), m_card.data(); }
QWidget* SingleImageResultViewController::resultsContainerView() { return view(), m_resultsContainerView.data(); }

// Made on first use and without a parent, because setSaveAvailable() needs it in viewDidLoad(),
// before there is a bar item to hold it. The recognizer is a child of the view and goes with it.
QWidget* SingleImageResultViewController::saveButtonView()
{
    if (!m_saveButtonView) {
        m_saveButtonView = makeDownloadIconView();
        m_saveButtonView->setObjectName(QStringLiteral("saveButtonView"));
        auto* tap = new TapGestureRecognizer(m_saveButtonView);
        tap->addAction([this](GestureRecognizer&) { didTapOnRightButton(); });
    }
    return m_saveButtonView;
}

// Falls back to building the controller directly when the storyboard gives none, so the reference
// returned is always valid. Both ways yield a shared_ptr, which sharedFromThis() in viewDidLoad()
// depends on. The delegate is set here once, before a caller can reach a button.
ImageResultsViewController& SingleImageResultViewController::imageResultsVC()
{
    if (!m_imageResultsVC) {
        m_imageResultsVC = Storyboard(ImageResultsViewController::kStoryboard).instantiate<ImageResultsViewController>(ImageResultsViewController::kIdentifier);
        if (!m_imageResultsVC) m_imageResultsVC = std::make_shared<ImageResultsViewController>();
        m_imageResultsVC->delegate.reset(this);
    }
    return *m_imageResultsVC;
}

// The order matters. The dialog and the error subscription have to exist before
// generateMoreResults(), since a failing request ends in handleError(), which shows that dialog.
// Save and Keep start inactive and are switched on by imageArrived().
void SingleImageResultViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    dialogVC = std::make_shared<DialogViewController>();
    dialogVC->delegate.reset(this);
    m_card->delegate.reset(this);
    // No result has arrived yet, so the card shows the original alone and the before/after button
    // stays hidden.
    showInCard(originalImage);
    m_card->trailingBottomButton()->setImage(ImageAssets::named(QStringLiteral("beforeAfter")));
    embedChild(*this, imageResultsVC().sharedFromThis(), m_resultsContainerView);
    bindViewModel();
    setSaveAvailable(false);
    ImageResultsViewController::setActive(imageResultsVC().keepButton(), false);
    generateMoreResults();
}

// Runs on each return to the screen, for instance from the save screen. It only ever turns the
// generate-more button off; turning it on again is left to runEnded() and dropLastBatch().
void SingleImageResultViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setupNavigationBar();
    ImageResultsViewController& grid = imageResultsVC();
    grid.generateMoreButton()->show();
    grid.generateMoreContainerView()->show();
    if (viewModel && viewModel->isProcessing.value()) ImageResultsViewController::setActive(grid.generateMoreButton(), false);
    grid.handleReload();
}

void SingleImageResultViewController::setupNavigationBar()
{
    NavigationController* navigation = navigationController();
    if (navigation) {
        navigation->navigationBar()->setBackgroundColor(Color(Qt::transparent));
        navigation->setNavigationBarHidden(false, false);
    }
    auto* back = new NavigationBarBackButtonView(QString(), navigation, [this] { didTapOnBackButton(); });
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    navigationItem()->setHidesBackButton(true);
    // One item for the screen's life: the item owns its view, and a new item would delete it.
    if (!m_saveItem) m_saveItem = std::make_shared<BarButtonItem>(saveButtonView());
    navigationItem()->setRightBarButtonItem(m_saveItem);
    // Applied again now that the bar may have taken the view: setSaveAvailable() leaves the
    // visibility alone while the view has no parent.
    setSaveAvailable(m_saveAvailable);
}

// The state is remembered even when it cannot be shown yet, so the bar can be brought into line
// later.
void SingleImageResultViewController::setSaveAvailable(bool available)
{
    m_saveAvailable = available;
    QWidget* save = saveButtonView();
    // Off the bar (the screen left, a picture still arriving) the view has no parent: shown, it
    // would open as a window of its own and take the keys from the app's. The bar that takes it
    // back gets this state from setupNavigationBar().
    if (save->parentWidget()) save->setVisible(available);
    UserInteraction::setEnabled(save, available);
}

// Comparing needs two pictures. Until m_hasResult is set by the first arrival, the card would hold
// the original against itself.
void SingleImageResultViewController::setBeforeAfterOriginalImage(const std::optional<Image>& image)
{
    m_card->originalImage = image;
    m_card->isBeforeAfterEnabled = m_hasResult && image.has_value();
}

// The comparison state is settled first because the last line reads it for the trailing button.
// isNsfw is cleared before updateButtonsVisibility(), so the buttons match an ordinary picture,
// and the explicit hiding comes after that call so that it has the last word.
void SingleImageResultViewController::showInCard(const std::optional<Image>& image)
{
    setBeforeAfterOriginalImage(originalImage);
    m_card->primaryImage = image;
    m_card->showPrimaryImage(image);
    // The big picture opens full screen: it says which picture that is.
    m_card->primaryImageView()->setAccessibleDescription(image ? pictureName(*image) : QString());
    m_card->isNsfw = false;
    m_card->updateButtonsVisibility();
    m_card->feedbackBtn()->hide();
    m_card->leadingBottomButton()->hide();
    m_card->trailingBottomButton()->setVisible(m_card->isBeforeAfterEnabled);
}

// The error subscription is stored in m_cancellables and so belongs to the screen whose this it
// captures.
void SingleImageResultViewController::bindViewModel()
{
    if (!viewModel) return;
    m_cancellables.push_back(viewModel->error.sink([this](const std::optional<OrnivelError>& error) { handleError(error); }));
}

// An empty value means there is no error and is ignored. FailureDialog gets the first say; the
// switch sees only the errors for which it has no dialog, and kinds not listed there pass without
// a message.
void SingleImageResultViewController::handleError(const std::optional<OrnivelError>& error)
{
    if (!error) return;
    if (const auto dialog = FailureDialog::of(*error)) return showDialog(*this, dialogVC, dialog->type, dialog->message);
    switch (error->kind()) {
    case OrnivelError::Case::noData:
    case OrnivelError::Case::ResponseError:
        // The answer to this dialog matters: its primary button starts a new batch and its
        // secondary one leaves the screen.
        showDialog(*this, dialogVC, DialogType::ProcessingFailed);
        break;
    case OrnivelError::Case::NSFW:
        showNsfwPlaceholder();
        break;
    case OrnivelError::Case::custom:
        // The service's own text, shown as plain text.
        showDialog(*this, dialogVC, DialogType::Custom, error->customText());
        break;
    default:
        break;
    }
}

// Changes the card only. currentlySelectedImage stays as it was, and isNsfw tells runEnded() not
// to draw over the placeholder. The next showInCard() replaces it. If the asset is missing, the
// card is left as it is.
void SingleImageResultViewController::showNsfwPlaceholder()
{
    const Image placeholder = ImageAssets::named(QStringLiteral("nsfwPromptImage"));
    if (placeholder.isNull()) return;
    m_card->primaryImage = placeholder;
    m_card->showPrimaryImage(placeholder);
    m_card->isNsfw = true;
    m_card->updateButtonsVisibility();
}

// Pictures are matched by object identity, not by content. The original is not in the list, so it
// gets an empty name.
QString SingleImageResultViewController::pictureName(const Image& image) const
{
    for (qsizetype i = 0; i < loadedImages.size(); ++i)
        if (loadedImages[i].image && loadedImages[i].image->isSameObject(image)) return ResultPictureName::of(i, loadedImages.size(), {});
    return {};
}

// The tick's index is worked out afresh each time, because removals move entries: a picture chosen
// at 3 sits at 2 once a failed placeholder before it has gone. With nothing chosen, or the chosen
// picture no longer in the list, it stays -1 and no cell is ticked.
void SingleImageResultViewController::syncGrid()
{
    ImageResultsViewController& grid = imageResultsVC();
    grid.imageResults = loadedImages;
    grid.selectedImageIndex = -1;
    for (int i = 0; i < loadedImages.size(); ++i)
        if (currentlySelectedImage && loadedImages[i].image && loadedImages[i].image->isSameObject(*currentlySelectedImage)) {
            grid.selectedImageIndex = i;
            break;
        }
    grid.handleReload();
}

// Starts a batch from the first load, the tile and the retry after a failure. The button is turned
// off at once so that a second tap cannot start another run; runEnded() turns it on again.
void SingleImageResultViewController::generateMoreResults()
{
    ImageResultsViewController& grid = imageResultsVC();
    ImageResultsViewController::setActive(grid.generateMoreButton(), false);
    ImageResultsViewController::setActive(grid.cancelButton(), true);
    if (!viewModel) return;
    const int run = viewModel->nextRunNumber();
    // The placeholders go in before the requests start. imageArrived() drops a picture for which
    // it finds no slot, so a reply that came at once would otherwise be lost.
    for (int i = 0; i < kBatchSize; ++i) loadedImages << ImageResultEntry{std::nullopt, run};
    syncGrid();
    // Brings the first of the new placeholders into view: with 3 entries there before, this is
    // index 3.
    grid.scrollToItem(int(loadedImages.size()) - kBatchSize, false);
    // Replies can come after the screen has been destroyed. The guard is null by then, and each
    // callback does nothing.
    QPointer<SingleImageResultViewController> guard(this);
    viewModel->generateMore(
        kBatchSize, [guard](int r, const Image& image) { if (guard) guard->imageArrived(r, image); },
        [guard](int r, const OrnivelError& error) { if (guard) guard->requestFailed(r, error); },
        [guard](int, const QList<Image>&) { if (guard) guard->runEnded(); });
}

// A picture takes the first empty slot of its run, whichever request it answers. If run 2 has
// placeholders at 3, 4 and 5, the first reply goes to 3 and the next to 4. With no slot left, as
// when the batch has been dropped meanwhile, the late picture is ignored.
void SingleImageResultViewController::imageArrived(int run, const Image& image)
{
    int index = -1;
    for (int i = 0; i < loadedImages.size() && index < 0; ++i)
        if (loadedImages[i].run == run && !loadedImages[i].image) index = i;
    if (index < 0) return;
    // Stored before showInCard(), which looks the picture up in the list to name it.
    loadedImages[index].image = image;
    // Only the first picture is chosen by itself; later ones must not take the card from what the
    // user is looking at.
    const bool shown = !currentlySelectedImage;
    if (shown) {
        currentlySelectedImage = image;
        // Set before showInCard(), or the before/after button would stay hidden for this picture.
        m_hasResult = true;
        showInCard(image);
    }
    syncGrid();
    // The picture that comes on show while the focus stays where it was is read as a notice: the
    // one shown and chosen, not the last of those that came after it. Those that come into the
    // strip are said together as their run ends.
    if (shown) Accessibility::announceText(view(), ResultPictureName::of(index, loadedImages.size(), {}));
    else ++m_unsaidArrivals;
    ImageResultsViewController& grid = imageResultsVC();
    grid.scrollToItem(index, true);
    ImageResultsViewController::setActive(grid.keepButton(), true);
    setSaveAvailable(true);
}

// Arrivals fill a run from the front and failures take from its back, so its pictures stay
// together: a run holding A and two placeholders becomes A and one placeholder.
void SingleImageResultViewController::requestFailed(int run, const OrnivelError& error)
{
    // Only this request's placeholder goes; what has arrived stays.
    for (qsizetype i = loadedImages.size() - 1; i >= 0; --i)
        if (loadedImages[i].run == run && !loadedImages[i].image) {
            loadedImages.removeAt(i);
            break;
        }
    syncGrid();
    // Setting the error hands it to the subscription from bindViewModel(), which shows it. The
    // strip is already up to date by then.
    if (viewModel) viewModel->error = error;
}

// Another run may still be going, as after a retry, so the buttons follow isProcessing and not the
// mere end of this run. Cancel also stays active while there are entries to discard.
void SingleImageResultViewController::runEnded()
{
    if (m_unsaidArrivals > 0) Accessibility::announceText(view(), ResultPictureName::more(m_unsaidArrivals));
    m_unsaidArrivals = 0;
    ImageResultsViewController& grid = imageResultsVC();
    const bool processing = viewModel && viewModel->isProcessing.value();
    ImageResultsViewController::setActive(grid.generateMoreButton(), !processing);
    ImageResultsViewController::setActive(grid.cancelButton(), processing || !loadedImages.isEmpty());
    grid.handleReload();
    // Shown again because the picture's name includes the number of entries, which failed requests
    // may have lowered. A card on the NSFW placeholder is left alone, as showInCard() would clear
    // it.
    if (currentlySelectedImage && !m_card->isNsfw) showInCard(currentlySelectedImage);
}

void SingleImageResultViewController::resultsImageComponentViewDidTapImage(ResultsImageComponentView&)
{
    showFullScreenPreview();
}

// The preview gets pictures only, so the chosen index is counted among those and not taken from
// the strip. With A, a placeholder and B, and B chosen, the list is A, B and the index 1, not 2.
// With nothing chosen no preview opens.
void SingleImageResultViewController::showFullScreenPreview()
{
    QList<Image> images;
    int selected = -1;
    for (const ImageResultEntry& entry : loadedImages) {
        if (!entry.image) continue;
        if (currentlySelectedImage && selected < 0 && entry.image->isSameObject(*currentlySelectedImage)) selected = int(images.size());
        images << *entry.image;
    }
    if (images.isEmpty() || selected < 0) return;
    SingleResultCollectionFullScreenImagePreviewViewController::open(navigationController(), images, selected);
}

// Saves the chosen picture, not what the card happens to show. The picture is handed over before
// the push, so the save screen has it when it appears.
void SingleImageResultViewController::didTapOnRightButton()
{
    if (!currentlySelectedImage || !navigationController()) return;
    auto save = Storyboard(QStringLiteral("Main")).instantiate<SaveViewController>(QStringLiteral("SaveViewController"));
    if (!save) return;
    save->image = currentlySelectedImage;
    navigationController()->pushViewController(save, true);
}

// No syncGrid() here: the strip moves its own tick as soon as this returns.
void SingleImageResultViewController::imageResultsDidSelect(const Image& image)
{
    showInCard(image);
    currentlySelectedImage = image;
}

void SingleImageResultViewController::imageResultsDidTapGenerateMore()
{
    generateMoreResults();
}

// Two passes over the stack. An editor that takes the picture back itself wins wherever it stands;
// only when there is none is one that starts afresh looked for. With neither on the stack, Keep
// does nothing.
void SingleImageResultViewController::imageResultsDidTapKeep()
{
    NavigationController* navigation = navigationController();
    if (!currentlySelectedImage || !navigation) return;
    // A copy of the stack, so the controllers walked here stay alive while the pops below take
    // screens off.
    const NavigationController::Stack stack = navigation->viewControllers();
    for (const auto& controller : stack) {
        auto* editor = dynamic_cast<SingleImageResultEditor*>(controller.get());
        if (!editor || editor->freshEditorIdentifier()) continue;
        // The picture is handed over before the pop, so the editor already holds it when it comes
        // back on show. Nothing of this screen is used after the pop.
        editor->takeResultBack(*currentlySelectedImage);
        navigation->popToViewController(controller.get(), false);
        return;
    }
    for (qsizetype i = 0; i < stack.size(); ++i) {
        auto* editor = dynamic_cast<SingleImageResultEditor*>(stack[i].get());
        const auto identifier = editor ? editor->freshEditorIdentifier() : std::nullopt;
        if (!identifier) continue;
        auto fresh = Storyboard(identifier->first).instantiate(identifier->second);
        auto* freshEditor = dynamic_cast<SingleImageResultEditor*>(fresh.get());
        // If the new screen cannot be made or is no editor, the stack has not been touched yet and
        // the user stays here.
        if (!freshEditor) return;
        freshEditor->takeResultBack(*currentlySelectedImage);
        NavigationController::Stack replaced = stack;
        replaced[i] = fresh;
        // The fresh editor has to be on the stack before it can be popped to. With the old editor
        // at 1 in a stack of three, entry 1 is replaced and the pop then takes off the result
        // screen above it.
        navigation->setViewControllers(replaced, false);
        navigation->popToViewController(fresh.get(), false);
        return;
    }
}

bool SingleImageResultViewController::hasPlaceholder() const
{
    for (const ImageResultEntry& entry : loadedImages)
        if (!entry.image) return true;
    return false;
}

// Counts the distinct run numbers still in the list: entries of runs 1, 1 and 2 give 2. A run
// whose requests all failed has no entries left and does not count.
int SingleImageResultViewController::batchCount() const
{
    QList<int> runs;
    for (const ImageResultEntry& entry : loadedImages)
        if (!runs.contains(entry.run)) runs << entry.run;
    return int(runs.size());
}

// Picks the question to ask: running work comes first, then an empty list leaves without asking,
// and pictures at hand ask about discarding them. crossOrBack is kept because the answer arrives
// later, in didTapPrimary(), where it decides between dropping a batch and leaving.
void SingleImageResultViewController::exitRequest(bool crossOrBack, bool placeholderCounts)
{
    didTapCrossOrBack = crossOrBack;
    if ((viewModel && viewModel->isProcessing.value()) || (placeholderCounts && hasPlaceholder()))
        showDialog(*this, dialogVC, DialogType::DiscardProcessing);
    else if (loadedImages.isEmpty())
        popScreen();
    else
        showDialog(*this, dialogVC, DialogType::DiscardChanges);
}

// Back and the cross both mean leaving, while Cancel means giving up the last batch. The cross
// takes no account of placeholders and goes by isProcessing alone.
void SingleImageResultViewController::didTapOnBackButton() { exitRequest(true, true); }
void SingleImageResultViewController::imageResultsDidTapCancel() { exitRequest(false, true); }
void SingleImageResultViewController::imageResultsDidTapClose() { exitRequest(true, false); }

// Outside a navigation controller there is nothing to pop, and the call does nothing.
void SingleImageResultViewController::popScreen()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

// Removes the last entry's run whole. From other runs still going it takes only the placeholders,
// so their pictures stay: with A, B and a placeholder in run 1, C and a placeholder in run 2, and
// both running, A and B remain. If nothing remains, the screen is left.
void SingleImageResultViewController::dropLastBatch()
{
    if (loadedImages.isEmpty()) return popScreen();
    const int last = loadedImages.last().run;
    QList<int> dropped{last};
    // The uploads are cancelled below: runs still waiting lose their placeholders too.
    if (viewModel)
        for (int run : viewModel->runningRuns())
            if (!dropped.contains(run)) dropped << run;
    QList<ImageResultEntry> kept;
    for (const ImageResultEntry& entry : loadedImages)
        if (entry.run != last && (entry.image || !dropped.contains(entry.run))) kept << entry;
    loadedImages = kept;
    m_unsaidArrivals = 0; // what came of the dropped runs went with them
    // Walks the numbers gathered in dropped and not runningRuns() itself, so discarding a run
    // cannot upset the loop that reads it.
    if (viewModel)
        for (int run : dropped) viewModel->discardRun(run);
    syncGrid();
    if (loadedImages.isEmpty()) return popScreen();
    ImageResultsViewController& grid = imageResultsVC();
    ImageResultsViewController::setActive(grid.generateMoreButton(), true);
    ImageResultsViewController::setActive(grid.cancelButton(), false);
    grid.handleReload();
    RequestCancellation::cancelUploadTasks();
}

void SingleImageResultViewController::didTapPrimary(DialogViewController& dialog)
{
    // The type is read before the dialog is dismissed and carried into the callback, while
    // isProcessing is read inside it, because the requests may finish while the dialog is still
    // up.
    const std::optional<DialogType> type = currentDialogType();
    QPointer<SingleImageResultViewController> guard(this);
    dialog.dismiss(true, [guard, type] {
        if (!guard || !type) return;
        SingleImageResultViewController& self = *guard;
        const bool processing = self.viewModel && self.viewModel->isProcessing.value();
        switch (*type) {
        case DialogType::DiscardChanges:
            // Cancel gives up the last batch only if an earlier one remains; with a single batch,
            // or after back or the cross, the whole screen is left.
            if (!self.didTapCrossOrBack && self.batchCount() > 1) self.dropLastBatch();
            else self.popScreen();
            break;
        case DialogType::DiscardProcessing:
            // After back or the cross, a batch still running is dropped and earlier pictures keep
            // the screen open; if it was the first batch, the list becomes empty and
            // dropLastBatch() leaves by itself. If the work ended before the answer, the screen is
            // left. Cancel goes by the number of batches, as above.
            if (self.didTapCrossOrBack ? processing : self.batchCount() > 1) self.dropLastBatch();
            else self.popScreen();
            break;
        case DialogType::ProcessingFailed:
            // A retry is a new run with placeholders of its own; pictures from earlier runs stay.
            self.generateMoreResults();
            break;
        default:
            break;
        }
    });
}

// Declining a discard question keeps everything as it is. Only after a failed batch does this
// button leave the screen, and that is read before the dismissal, like the type in
// didTapPrimary().
void SingleImageResultViewController::didTapSecondary(DialogViewController& dialog, const QString&)
{
    didTapCrossOrBack = false;
    const bool failed = currentDialogType() == DialogType::ProcessingFailed;
    QPointer<SingleImageResultViewController> guard(this);
    dialog.dismiss(true, [guard, failed] {
        if (guard && failed) guard->popScreen();
    });
}

// Closing the dialog without an answer changes nothing. didTapCrossOrBack may keep its value,
// since exitRequest() writes it again before the next discard question.
void SingleImageResultViewController::didClose(DialogViewController&) {}

} // namespace ornivel
