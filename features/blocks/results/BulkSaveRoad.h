#pragma once

#include "features/blocks/results/BulkIntroDelegate.h"
#include "features/blocks/results/BulkSaveActionDelegate.h"
#include "features/blocks/results/SaveImagePathDelegate.h"
#include "platform/core/Image.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class ActiveMessageBar;
class PhotoLibrary;
class ViewController;

// The save road every result screen shares: the save tap that may show the bulk-save intro
// first, the long press, the intro, the bulk-save sheet, the folder sheet, and the save of the
// chosen pictures into "Ornivel" or "Ornivel_<folder>" with its start and end messages, the
// error alert and the shell's "Download Complete" notification. Every save completes once; an empty
// choice does nothing. Main thread only; the road lives as long as its screen.
class BulkSaveRoad : public QObject, public BulkIntroDelegate, public BulkSaveActionDelegate, public SaveImagePathDelegate {
    Q_OBJECT
public:
    static inline const QString kStartedMessage = QStringLiteral("Images started downloading in background.")
        + QChar(0x2028) + QStringLiteral("Please don’t close the app, the downloading may failed.");
    static inline const QString kCompletedMessage = QStringLiteral("Download completed.");
    static inline const QString kNotificationTitle = QStringLiteral("Download Complete");
    static constexpr qint64 kDefaultTapsToShowIntro = 5;
    // How long each message bar stays before it fades.
    static constexpr double kMessageDuration = 1.6;

    // What the road asks of the result screen's collections.
    struct Source {
        std::function<bool()> selectedImageIsNsfw;
        std::function<std::optional<Image>()> selectedImage;
        std::function<std::optional<QList<Image>>()> visibleCollectionImages; // none: no collection on show
        std::function<QList<Image>()> allCollectionImages;
        std::function<int()> collectionCount;
    };
    // The analytics events of the three choices, each logged once per run.
    struct Events {
        QString image;
        QString collection;
        QString all;
    };
    enum class SaveTap { Ignored, IntroShown, OpenSaveScreen };

    BulkSaveRoad(ViewController& host, Source source, Events events, PhotoLibrary* library = nullptr);
    ~BulkSaveRoad() override;

    // The plain save tap. countsTap: this screen adds the tap to the shared counter first. The
    // caller opens the save screen on OpenSaveScreen.
    SaveTap saveTapped(bool countsTap);
    // The long press: the intro until it was seen once, then the bulk-save sheet.
    void longPressedSave();

    void bulkSaveIntroDidFinish() override;
    void saveSelectedImage() override;
    void saveVisibleCollection() override;
    void saveAllCollections() override;
    void didSelectSavePath(const QString& folderName, const QList<Image>& images) override;

    // Asks for the folder when the user wants to be asked, else saves at once.
    void chooseFolderAndSave(const QList<Image>& images);
    // Saves into the album the folder names; typedFolder counts only while the user is asked.
    void saveImages(const QList<Image>& images, const std::optional<QString>& typedFolder);

    // "Ornivel_<folder>" for a folder with something in it, else "Ornivel".
    static QString albumName(bool askWhenDownloading, const std::optional<QString>& typedFolder,
                             const std::optional<QString>& storedFolder);

signals:
    // A save has ended (after its message or alert is up).
    void saveFinished(bool success);

private:
    void presentIntro();
    void presentSheet(const std::shared_ptr<ViewController>& sheet);
    static void notifyDownloadComplete();

    QPointer<ViewController> m_host;
    Source m_source;
    Events m_events;
    PhotoLibrary* m_library;
    // The start and end messages of a save: one bar at a time, the end replacing the start.
    std::unique_ptr<ActiveMessageBar> m_messageBar;
};

} // namespace ornivel
