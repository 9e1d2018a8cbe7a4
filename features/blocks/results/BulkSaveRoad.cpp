/*
 * Carries a save from the tap on a result screen to the finished album. Taps and long presses lead
 * through the intro to the sheet of choices; a choice comes back as a delegate call, gathers its
 * pictures through the source callbacks and enters chooseFolderAndSave, which either asks for a
 * folder or saves at once. Both ways end in saveImages, whose outcome is reported on the main
 * queue. The tap counter and the viewed flag live in the shared defaults, so the roads of
 * different screens work on the same values.
 */
#include "features/blocks/results/BulkSaveRoad.h"

#include "data/config/GetTapsRequiredToShowVariateOnboardingProtocol.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/storage/CustomPathStrategy.h"
#include "data/storage/DefaultPathStrategy.h"
#include "data/storage/ImageSavePathBuilder.h"
#include "data/storage/PhotoManager.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/SaveFolderName.h"
#include "features/blocks/results/SaveImagePathViewController.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/ActiveMessageBar.h"
#include "ui/dialogs/MessageBarViewController.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/notifications/OrnivelLocalNorificationsProtocol.h"

namespace ornivel {

namespace {

// The threshold comes from the container when a reader is registered there; with no container or
// no reader it is kDefaultTapsToShowIntro, 5.
qint64 tapsToShowIntro()
{
    Container* container = SharedContainer::tryGet();
    auto reader = container ? container->resolve<GetTapsRequiredToShowVariateOnboardingProtocol>() : nullptr;
    return reader ? reader->execute() : BulkSaveRoad::kDefaultTapsToShowIntro;
}

} // namespace

// The host is both the QObject parent, which deletes the road with it, and a QPointer that reads
// as null once the host is being torn down. The library is held as a plain pointer, so one passed
// in must outlive the road; null selects the shared one.
BulkSaveRoad::BulkSaveRoad(ViewController& host, Source source, Events events, PhotoLibrary* library)
    : QObject(&host), m_host(&host), m_source(std::move(source)), m_events(std::move(events)),
      m_library(library ? library : &PhotoLibrary::shared()), m_messageBar(std::make_unique<ActiveMessageBar>())
{
}

// Defined here because the header only forward declares ActiveMessageBar, and unique_ptr needs the
// complete type to delete it.
BulkSaveRoad::~BulkSaveRoad() = default;

void BulkSaveRoad::notifyDownloadComplete()
{
    Container* container = SharedContainer::tryGet();
    if (auto notifications = container ? container->resolve<OrnivelLocalNorificationsProtocol>() : nullptr)
        notifications->trigger(kNotificationTitle);
}

// Both folder names are turned into strategies up front, the typed one as custom and the stored
// one as default; askWhenDownloading tells the builder which of them applies.
QString BulkSaveRoad::albumName(bool askWhenDownloading, const std::optional<QString>& typedFolder,
                                const std::optional<QString>& storedFolder)
{
    const ImageSavePathBuilder builder(askWhenDownloading, std::make_shared<CustomPathStrategy>(saveFolderName(typedFolder)),
                                       std::make_shared<DefaultPathStrategy>(saveFolderName(storedFolder)));
    return builder.buildPath();
}

// An ignored tap returns before the counter is touched. The count must equal the threshold: with a
// threshold of 5 and 4 stored, a counting tap stores 5 and shows the intro if it was not viewed
// yet, while the next tap reaches 6 and opens the save screen. A screen that does not count
// compares the stored value as it is.
BulkSaveRoad::SaveTap BulkSaveRoad::saveTapped(bool countsTap)
{
    if (m_source.selectedImageIsNsfw && m_source.selectedImageIsNsfw()) return SaveTap::Ignored;
    StandardDefaults& defaults = StandardDefaults::shared();
    const QString counterKey = QString::fromLatin1(UserDefaultsKeys::numberOfTimesUserClickOnBuildSaveButton);
    qint64 taps = defaults.integerForKey(counterKey);
    if (countsTap) defaults.setInteger(counterKey, ++taps);
    if (taps == tapsToShowIntro() && !defaults.boolForKey(QString::fromLatin1(UserDefaultsKeys::isBulkSaveIntroViewed))) {
        presentIntro();
        return SaveTap::IntroShown;
    }
    return SaveTap::OpenSaveScreen;
}

void BulkSaveRoad::longPressedSave()
{
    if (m_source.selectedImageIsNsfw && m_source.selectedImageIsNsfw()) return;
    if (!StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::isBulkSaveIntroViewed))) return presentIntro();
    bulkSaveIntroDidFinish();
}

void BulkSaveRoad::presentIntro()
{
    // Marked as viewed on presentation, not on confirmation, so the intro does not come back even
    // if its button is never pressed.
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::isBulkSaveIntroViewed), true);
    auto intro = std::make_shared<BulkSaveIntroViewController>();
    intro->delegate.reset(this);
    presentSheet(intro);
}

// Serves two callers: the intro once it is dismissed, and longPressedSave directly when the intro
// was viewed before.
void BulkSaveRoad::bulkSaveIntroDidFinish()
{
    auto sheet = std::make_shared<BulkSaveActionViewController>();
    sheet->delegate.reset(this);
    // A source without this callback counts as having no collections.
    sheet->collectionCount = m_source.collectionCount ? m_source.collectionCount() : 0;
    presentSheet(sheet);
}

// The detents and the grabber are set before present, so the sheet already appears at medium
// height. Once the host is gone the call does nothing and the sheet is released with its last
// shared pointer.
void BulkSaveRoad::presentSheet(const std::shared_ptr<ViewController>& sheet)
{
    if (!m_host) return;
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (SheetPresentationController* settings = sheet->sheetPresentationController()) {
        settings->setDetents({SheetDetent::medium()});
        settings->setPrefersGrabberVisible(true);
    }
    m_host->present(sheet, true);
}

void BulkSaveRoad::saveSelectedImage()
{
    // The event records the choice itself, so it is logged even when no picture is selected and
    // nothing gets saved.
    AnalyticalManager::shared().logEventOnce(m_events.image);
    const std::optional<Image> image = m_source.selectedImage ? m_source.selectedImage() : std::nullopt;
    if (image) chooseFolderAndSave({*image});
}

void BulkSaveRoad::saveVisibleCollection()
{
    AnalyticalManager::shared().logEventOnce(m_events.collection);
    if (m_source.visibleCollectionImages) {
        // No collection on show and an empty collection end alike: the first stops here, the
        // second in chooseFolderAndSave.
        if (const auto images = m_source.visibleCollectionImages()) chooseFolderAndSave(*images);
    }
}

void BulkSaveRoad::saveAllCollections()
{
    AnalyticalManager::shared().logEventOnce(m_events.all);
    if (m_source.allCollectionImages) chooseFolderAndSave(m_source.allCollectionImages());
}

void BulkSaveRoad::chooseFolderAndSave(const QList<Image>& images)
{
    if (images.isEmpty()) return;
    // Without asking there is no typed folder, and albumName falls back to the stored one.
    if (!StandardDefaults::shared().askWhenDownloading()) return saveImages(images, std::nullopt);
    auto sheet = std::make_shared<SaveImagePathViewController>();
    // The pictures travel with the sheet and return through didSelectSavePath, so the road keeps
    // no pending list of its own.
    sheet->images = images;
    sheet->delegate.reset(this);
    presentSheet(sheet);
}

void BulkSaveRoad::didSelectSavePath(const QString& folderName, const QList<Image>& images)
{
    saveImages(images, folderName);
}

void BulkSaveRoad::saveImages(const QList<Image>& images, const std::optional<QString>& typedFolder)
{
    if (images.isEmpty() || !m_host) return;
    const StandardDefaults& defaults = StandardDefaults::shared();
    // The setting is read again here, so its value at the moment of saving decides between the
    // typed and the stored folder.
    const QString album = albumName(defaults.askWhenDownloading(), typedFolder, defaults.defaultSaveImagePath());
    MessageBarViewController::Configuration started;
    started.title = kStartedMessage;
    m_messageBar->show(*m_host, started, kMessageDuration);

    // The save can finish after the screen has closed. The callback therefore holds a QPointer,
    // not this, and tests it only after the hop to the main queue, where the road and its host
    // live; if either is gone, no message is shown and saveFinished is not emitted.
    QPointer<BulkSaveRoad> self(this);
    PhotoManager(album, *m_library).saveImages(images, [self](Result<bool, OrnivelError> result) {
        MainQueue::async(self, [self, result] {
            if (!self || !self->m_host) return;
            if (result.isFailure()) {
                showAlert(*self->m_host, QStringLiteral("Error"), result.error().errorDescription(), false, QStringLiteral("Ok"));
                emit self->saveFinished(false);
                return;
            }
            MessageBarViewController::Configuration done;
            done.title = kCompletedMessage;
            done.image = ImageAssets::named(QStringLiteral("tickWhiteThin"));
            self->m_messageBar->show(*self->m_host, done, kMessageDuration);
            notifyDownloadComplete();
            emit self->saveFinished(true);
        });
    });
}

} // namespace ornivel
