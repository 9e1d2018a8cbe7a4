// The navigation bar, saving, feedback answers, the preview and the collections' look-ups of
// every result screen.
#include "features/blocks/result_core/ResultScreenCore.h"

#include "data/storage/LocalImagesManager.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/input/GestureState.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerOverlays.h"

namespace ornivel {

// Sets up the bar in two steps: its look needs a navigation controller and is skipped without one,
// while the items are placed on this screen's own navigation item either way.
void ResultScreenCore::setupNavigationBar()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        if (NavigationBar* bar = navigation->navigationBar()) bar->setBackgroundColor(Color(Qt::transparent));
    }
    navigationItem()->setHidesBackButton(true);

    QWidget* download = makeDownloadIconView();
    download->setObjectName(QStringLiteral("downloadItem"));
    download->setAccessibleName(localized(QStringLiteral("Save")));
    // The tap, long-press and back closures can be called after the screen has been destroyed.
    // They hold it through this QPointer, which turns null by itself, and test it before calling
    // in.
    QPointer<ResultScreenCore> self(this);
    auto* tap = new TapGestureRecognizer(download);
    tap->addAction([self](GestureRecognizer&) {
        if (self) self->didTapOnRightButton();
    });
    auto* press = new LongPressGestureRecognizer(download);
    press->addAction([self](GestureRecognizer& gesture) {
        // Once per press, at its start.
        if (self && gesture.state() == GestureState::Began) self->longPressedSave();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(download));

    auto* back = new NavigationBarBackButtonView(localized(m_traits.titleKey), navigationController(), [self] {
        if (self) self->didTapOnBackButton();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

// A tap is refused before anything is logged, so a missing bulkSaveRoad or a selected NSFW picture
// leaves no save-tap event. After that saveTapped decides what the tap means, and only
// OpenSaveScreen leads on from here; with another answer this method does nothing more.
void ResultScreenCore::didTapOnRightButton()
{
    if (!bulkSaveRoad || collectionsComponent().selectedImageIsNsfw()) return;
    AnalyticalManager::shared().logEventOnce(m_traits.saveTapEvent);
    if (bulkSaveRoad->saveTapped(m_traits.saveCountsTap) == BulkSaveRoad::SaveTap::OpenSaveScreen) openSaveScreen();
}

// Needs both a selected picture and a navigation controller; they are checked before the Save
// event, so a tap that has nothing to save is not counted.
void ResultScreenCore::openSaveScreen()
{
    const std::optional<Image> image = collectionsComponent().selectedImage();
    NavigationController* navigation = navigationController();
    if (!image || !navigation) return;
    AnalyticalManager::shared().logEvent(QStringLiteral("Save"), m_traits.saveTouchPoint);
    auto save = Storyboard(QStringLiteral("Main")).instantiate<SaveViewController>(QStringLiteral("SaveViewController"));
    if (!save) return;
    // Set before the push, so the save screen already holds its picture when it is shown.
    save->image = image;
    navigation->pushViewController(save, true);
}

void ResultScreenCore::longPressedSave()
{
    if (bulkSaveRoad) bulkSaveRoad->longPressedSave();
}

// Keeps at most one handler per picture object. The list is searched with isSameObject, not by
// comparing contents; a second handler for the same object replaces the first, and only an unknown
// one adds an entry.
void ResultScreenCore::storeFeedbackHandler(const Image& image, FeedbackCompletion completion)
{
    for (auto& entry : m_feedbackHandlers) {
        if (entry.first.isSameObject(image)) {
            entry.second = std::move(completion);
            return;
        }
    }
    m_feedbackHandlers.emplace_back(image, std::move(completion));
}

// Answers the handler stored by storeFeedbackHandler for the same picture object. An empty handler
// is skipped but the toast still shows; a picture without an entry gets neither. The entry stays
// in the list, so a second answer for that picture reaches the same handler again.
void ResultScreenCore::feedbackDidFinish(const Image& image, bool optionTwoChosen)
{
    for (const auto& entry : m_feedbackHandlers) {
        if (!entry.first.isSameObject(image)) continue;
        if (entry.second) entry.second(optionTwoChosen);
        showFeedbackSubmittedToast(*this);
        return;
    }
}

// Gathers everything the preview needs first and opens nothing if one part is missing.
void ResultScreenCore::showFullScreenPreview()
{
    ResultCollectionsComponentViewController& component = collectionsComponent();
    // Read as the preview's pages show, not all at once: a collection may hold dozens.
    const std::optional<PreviewPictures> images = component.visibleCollectionPictures();
    const std::optional<qsizetype> current = component.currentCollectionIndex();
    const auto& collections = component.collectionsDataProvider().imageCollections();
    NavigationController* navigation = navigationController();
    // The index is checked against the list before it is used below: with 3 collections, 0 to 2
    // pass, while -1 and 3 return here.
    if (!images || !current || *current < 0 || *current >= collections.size() || !navigation) return;
    using Preview = SingleResultCollectionFullScreenImagePreviewViewController;
    auto preview = Storyboard(QString::fromLatin1(Preview::kStoryboard)).instantiate<Preview>(QString::fromLatin1(Preview::kIdentifier));
    if (!preview) return;
    // The preview gets the pictures together with the selected index of the same collection, so
    // both must come from the current one. The provider is set before the push for the same reason
    // as in openSaveScreen.
    preview->dataProvider = Preview::makeDataProvider(*images, int(collections[*current].selectedIndex));
    navigation->pushViewController(preview, true);
}

void ResultScreenCore::didRequestPreviewWith(ResultCollectionsComponentViewController&, const Image&) { showFullScreenPreview(); }
// The new index is ignored here and in the removal below, as is the component passed in. Each
// event that can move the selection ends in selectionDidChange, so there is one place to keep up
// to date.
void ResultScreenCore::didChangeCurrentCollectionTo(ResultCollectionsComponentViewController&, qsizetype) { selectionDidChange(); }
void ResultScreenCore::didRemoveCollectionAt(ResultCollectionsComponentViewController&, qsizetype) { selectionDidChange(); }
void ResultScreenCore::resultCollectionsComponentDidChangeSelectedImage(ResultCollectionsComponentViewController&)
{
    selectionDidChange();
}

// Without a file manager the look-up gives none instead of failing, so the collections component
// must be ready for a picture that cannot be read.
std::optional<Image> ResultScreenCore::imageForPath(ResultCollectionsComponentViewController&, const QString& path)
{
    LocalImagesManager* files = resultFiles();
    if (!files) return std::nullopt;
    return files->retrieveImage(path);
}

// A missing file manager gives none for the whole request, which the caller can tell apart from an
// empty list of pictures.
std::optional<QList<Image>> ResultScreenCore::imagesForPaths(ResultCollectionsComponentViewController&, const QList<QString>& paths)
{
    LocalImagesManager* files = resultFiles();
    if (!files) return std::nullopt;
    return files->retrieveImages(QStringList(paths));
}

} // namespace ornivel
