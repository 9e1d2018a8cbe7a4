// The bulk-save road: the intro and the save-tap count, the choice sheet, the folder sheet and
// its stored keys, the album names, and the save with its messages, alert and notification.
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "platform/core/Diagnostics.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "features/roads/onboarding/help/ImageSettingView.h"
#include "features/roads/onboarding/help/SetImageFormatViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/BulkSaveRoad.h"
#include "features/blocks/results/SaveImagePathViewController.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/results/SaveViewController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/views/TextField.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewStyling.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A result screen with its collections, as the road sees them.
struct ResultScreen {
    // Members are built from top to bottom and destroyed in reverse. The library takes its root
    // folder from environment, so environment must stay declared above it.
    SavingEnvironment environment;
    PhotoLibrary library;
    KitScope scope;
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    // Two collections holding two pictures and one. The file counts expected further down follow
    // from this: 1 for the selected picture, 2 for the visible collection, 3 for all of them.
    QList<QList<Image>> collections{{picture(30, 30, Qt::red), picture(30, 30, Qt::green)}, {picture(30, 30, Qt::blue)}};
    bool nsfw = false;
    BulkSaveRoad* road = nullptr;

    explicit ResultScreen(PhotoAuthorizationStatus access = PhotoAuthorizationStatus::authorized)
        : library(environment.path(QStringLiteral("Pictures")), access)
    {
        scope.show(screen);
        BulkSaveRoad::Source source;
        // Each callback captures this and reads the fields when it is called, so a test can change
        // nsfw or collections after construction and the road sees the new state. It also means
        // that a ResultScreen must stay where it was built.
        source.selectedImageIsNsfw = [this] { return nsfw; };
        // Both levels are checked because first() needs a non-empty list. No collections and an
        // empty first collection both come out as nullopt.
        source.selectedImage = [this]() -> std::optional<Image> {
            if (collections.isEmpty() || collections.first().isEmpty()) return std::nullopt;
            return collections.first().first();
        };
        // Only a missing collection gives nullopt here. A first collection that exists but is
        // empty comes back as an empty list.
        source.visibleCollectionImages = [this]() -> std::optional<QList<Image>> {
            if (collections.isEmpty()) return std::nullopt;
            return collections.first();
        };
        source.allCollectionImages = [this] {
            QList<Image> all;
            for (const auto& collection : collections) all += collection;
            return all;
        };
        source.collectionCount = [this] { return int(collections.size()); };
        // The road is handed the address of the library member, so it works on the same library
        // whose files and access status the tests control.
        road = new BulkSaveRoad(*screen, source, {"SS_Download_Image", "SS_Download_Collection", "SS_Download_All"}, &library);
    }
    // The body of a destructor runs before any member is destroyed, so saves still in progress
    // finish while the library and its folder exist.
    ~ResultScreen()
    {
        library.waitForIdle();
    }

    // Moves the clock past the presentation, then casts. Null means either that nothing is
    // presented or that the presented controller is of another type, so callers assert on the
    // result before they use it. Each call advances the time again.
    template <typename T>
    T* presented()
    {
        scope.advance(PresentationLayer::kPresentDuration);
        return qobject_cast<T*>(screen->presentedViewController());
    }
    void settle() { scope.advance(PresentationLayer::kDismissDuration); }
    QStringList albumFiles(const QString& album) const { return filesUnder(library.rootPath() + "/" + album); }
};

} // namespace

// The ask flag alone decides which folder counts: the typed one when it is true, the stored one
// when it is false. The other is ignored even if the chosen one is blank, so there is no falling
// back from one to the other.
TEST(BulkSave, NamesTheAlbumFromTheFolderThatCounts)
{
    struct Case {
        bool ask;
        std::optional<QString> typed;
        std::optional<QString> stored;
        QString album;
    };
    // With ask on, "Trips" wins over the stored "Home". With ask on and an empty typed name the
    // result is plain "Ornivel", not "Ornivel_Home". Spaces around a name are trimmed, and a name
    // of spaces alone counts as empty.
    const Case cases[] = {
        {true, QStringLiteral("Trips"), QStringLiteral("Home"), "Ornivel_Trips"},
        {true, QStringLiteral("  Trips "), std::nullopt, "Ornivel_Trips"},
        {true, QStringLiteral(""), QStringLiteral("Home"), "Ornivel"},
        {true, QStringLiteral("   "), std::nullopt, "Ornivel"},
        {false, QStringLiteral("Trips"), std::nullopt, "Ornivel"},
        {false, std::nullopt, QStringLiteral("Home"), "Ornivel_Home"},
        {false, std::nullopt, QStringLiteral(""), "Ornivel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BulkSaveRoad::albumName(c.ask, c.typed, c.stored), c.album) << c.typed.value_or("-").toStdString();
}

TEST(BulkSave, SaveTapShowsTheIntroOnceAtTheRemoteCountThenTheSheetSavesTheChoice)
{
    ResultScreen f;
    // With a threshold of 3, the counting taps below bring the stored number to 1, 2 and 3. The
    // call with false leaves it at 1, and the tap that reaches 3 shows the intro instead of the
    // save screen.
    RemoteValues::taps = 3;
    EXPECT_EQ(f.road->saveTapped(true), BulkSaveRoad::SaveTap::OpenSaveScreen);
    EXPECT_EQ(f.road->saveTapped(false), BulkSaveRoad::SaveTap::OpenSaveScreen) << "a screen that does not count compares";
    EXPECT_EQ(f.road->saveTapped(true), BulkSaveRoad::SaveTap::OpenSaveScreen);
    EXPECT_EQ(f.road->saveTapped(true), BulkSaveRoad::SaveTap::IntroShown);
    // The flag is already set while the intro is on its way in, before anyone has confirmed it.
    // Dismissing it is not what marks it as seen.
    EXPECT_TRUE(StandardDefaults::shared().boolForKey("isBulkSaveIntroViewed"));
    EXPECT_EQ(StandardDefaults::shared().integerForKey("numberOfTimesUserClickOnBuildSaveButton"), 3);

    auto* intro = f.presented<BulkSaveIntroViewController>();
    ASSERT_NE(intro, nullptr);
    // Return is "Got it", as on every one-button introduction.
    f.scope.activate();
    ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), Qt::Key_Return));
    // The condition moves the clock itself: settle covers the intro leaving, and presented covers
    // the choice sheet arriving. Without these steps the animations would get no time in which to
    // finish.
    ASSERT_TRUE(runUntil([&] {
        f.settle();
        return f.presented<BulkSaveActionViewController>() != nullptr;
    }));
    auto* sheet = f.presented<BulkSaveActionViewController>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->downloadAllButton()->isEnabled()) << "two collections";

    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "downloadCollectionButton")) << KitDriver::failureReason().toStdString();
    f.settle();
    // A QSignalSpy records only what is emitted after its construction, so it has to exist before
    // the wait for the save begins.
    QSignalSpy finished(f.road, &BulkSaveRoad::saveFinished);
    EXPECT_EQ(messageBars(*f.screen), QStringList{BulkSaveRoad::kStartedMessage});
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 10000));
    // The first emission's first argument tells whether the save succeeded.
    EXPECT_EQ(finished.first().first().toBool(), true);
    // The visible collection is the red and the green picture, hence two files. No folder was
    // typed or stored, so they land in the album with the plain name.
    EXPECT_EQ(f.albumFiles("Ornivel").size(), 2);
    EXPECT_EQ(messageBars(*f.screen), QStringList{BulkSaveRoad::kCompletedMessage}) << "the end message takes the start's place";
    EXPECT_EQ(RecordingNotifications::titles, QStringList{"Download Complete"});

    // The intro was seen: a long press goes straight to the sheet, and one collection disables "all".
    f.collections.removeLast();
    // One collection is left at this point. The road asks for the count again through its
    // callback, so the new sheet reflects the removal without a new road.
    f.road->longPressedSave();
    sheet = f.presented<BulkSaveActionViewController>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->downloadAllButton()->isEnabled());
    // The button is dimmed as well as disabled, so the state can be seen and not only felt on a
    // tap.
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(sheet->downloadAllButton()), 0.38);
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "cancelButton"));
    f.settle();
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
}

// Two separate reasons to do nothing: the selected picture is marked nsfw, or there is no picture
// to save. Neither may leave a sheet, a message or a file behind.
TEST(BulkSave, NothingHappensForAnUnsafeResultOrAnEmptyChoice)
{
    ResultScreen f;
    f.nsfw = true;
    EXPECT_EQ(f.road->saveTapped(true), BulkSaveRoad::SaveTap::Ignored);
    f.road->longPressedSave();
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
    // The ignored tap was a counting one, yet the number stays 0. Taps on such a result do not
    // bring the intro any closer.
    EXPECT_EQ(StandardDefaults::shared().integerForKey("numberOfTimesUserClickOnBuildSaveButton"), 0);

    f.nsfw = false;
    // With no collections, the first two saves get nullopt and the third gets an empty list. The
    // saveImages call passes its empty list directly, with a folder name, so it covers the path
    // that bypasses the callbacks.
    f.collections.clear();
    f.road->saveSelectedImage();
    f.road->saveVisibleCollection();
    f.road->saveAllCollections();
    f.road->saveImages({}, QStringLiteral("x"));
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
    EXPECT_TRUE(messageBars(*f.screen).isEmpty());
    EXPECT_TRUE(filesUnder(f.library.rootPath()).isEmpty());
}

// The check box writes the two stored values at once, but typing may go on after the tick. The
// test ticks after "Tri", adds "ps", and expects the download to store the full "Trips".
TEST(BulkSave, FolderSheetCheckBoxStoresTheFolderTypedLast)
{
    ResultScreen f;
    // With this on, a save opens the folder sheet first and writes nothing until its download
    // button is tapped.
    StandardDefaults::shared().setAskWhenDownloading(true);
    f.road->saveAllCollections();
    auto* sheet = f.presented<SaveImagePathViewController>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->folderNameTextField()->text().isEmpty());
    EXPECT_FALSE(sheet->checkboxButton()->isSelected());

    QApplication::setActiveWindow(&f.scope.window()); // focus reaches only the active window
    ASSERT_TRUE(KitDriver::typeText(&f.scope.window(), "folderNameTextField", "Tri"));
    EXPECT_EQ(ViewStyling::borderColor(sheet->folderNameTextField()), UIColor::outlineActive()) << "editing";
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "checkboxButton"));
    // Ticking the box turns the question off and stores the text as it stands at that moment.
    EXPECT_FALSE(StandardDefaults::shared().askWhenDownloading());
    EXPECT_EQ(StandardDefaults::shared().defaultSaveImagePath(), QStringLiteral("Tri"));
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "checkboxButton"));
    EXPECT_TRUE(StandardDefaults::shared().askWhenDownloading());
    // Clearing the box removes the key altogether. An empty stored string would also give the
    // plain album name, so checking for the key is what tells the two apart.
    EXPECT_FALSE(StandardDefaults::shared().isKeyPresent("defaultSaveImagePath"));
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "checkboxButton"));
    // These letters are added to the field's "Tri" after the last tick, which makes the value
    // stored by that tick out of date until the download.
    ASSERT_TRUE(KitDriver::typeText(&f.scope.window(), "folderNameTextField", "ps"));

    QSignalSpy finished(f.road, &BulkSaveRoad::saveFinished);
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "downloadButton"));
    f.settle();
    // The download stores the text once more, so the folder kept for later saves is the one this
    // save used.
    EXPECT_EQ(StandardDefaults::shared().defaultSaveImagePath(), QStringLiteral("Trips"));
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 10000));
    // Both collections are saved, 2 + 1 pictures, into the prefix followed by the typed name.
    EXPECT_EQ(f.albumFiles("Ornivel_Trips").size(), 3);

    // The question is off now: the next save goes to the stored folder without a sheet.
    f.road->saveSelectedImage();
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
    // The same spy counts on, so the second save is the second emission. Its one picture joins the
    // three already in the folder, giving four.
    ASSERT_TRUE(runUntil([&] { return finished.count() == 2; }, 10000));
    EXPECT_EQ(f.albumFiles("Ornivel_Trips").size(), 4);
}

// Cancelling has to leave all three traces untouched: the stored question and folder, the message
// bar, and the disk. A name is typed first so that there is something that could wrongly be kept.
TEST(BulkSave, CancellingTheFolderSheetSavesNothing)
{
    ResultScreen f;
    StandardDefaults::shared().setAskWhenDownloading(true);
    f.road->saveVisibleCollection();
    ASSERT_NE(f.presented<SaveImagePathViewController>(), nullptr);
    ASSERT_TRUE(KitDriver::typeText(&f.scope.window(), "folderNameTextField", "Never"));
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "cancelButton"));
    f.settle();
    // Waiting for the library gives any write that had been started time to land, so the empty
    // folder found below is not merely an early look.
    f.library.waitForIdle();
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);
    EXPECT_TRUE(StandardDefaults::shared().askWhenDownloading());
    EXPECT_FALSE(StandardDefaults::shared().isKeyPresent("defaultSaveImagePath"));
    EXPECT_TRUE(messageBars(*f.screen).isEmpty());
    EXPECT_TRUE(filesUnder(f.library.rootPath()).isEmpty());
}

// The typed text holds separators and parent steps. The save must still succeed, with the picture
// in a single prefixed folder directly below the library root.
TEST(BulkSave, ATypedPathStaysOneFolderInsideTheLibrary)
{
    ResultScreen f;
    StandardDefaults::shared().setAskWhenDownloading(true);
    f.road->saveSelectedImage();
    ASSERT_NE(f.presented<SaveImagePathViewController>(), nullptr);
    ASSERT_TRUE(KitDriver::typeText(&f.scope.window(), "folderNameTextField", "../../x"));
    QSignalSpy finished(f.road, &BulkSaveRoad::saveFinished);
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "downloadButton"));
    f.settle();
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 10000));

    // The search covers the environment's folder and not just the library inside it, so a picture
    // written outside the library would be found too. The .json files that turn up there are left
    // out of the count.
    const QStringList files = filesUnder(f.environment.path(QString()));
    QStringList pictures;
    for (const QString& file : files)
        if (!file.endsWith(".json")) pictures << file;
    ASSERT_EQ(pictures.size(), 1) << pictures.join(", ").toStdString();
    const QString folder = QFileInfo(pictures.first()).absolutePath();
    // The absolutePath of a file is its folder, and taking it again gives that folder's parent.
    // The parent must be the library root itself, which rules out both a nested folder and one
    // outside.
    EXPECT_EQ(QFileInfo(folder).absolutePath(), f.library.rootPath()) << "directly under the library";
    EXPECT_FALSE(QFileInfo(folder).fileName().contains('/'));
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Ornivel_")) << folder.toStdString();
    // Followed from a folder inside the library, ../../x leads to x beside the library. This is
    // where a path taken literally could have ended.
    EXPECT_FALSE(QDir(f.environment.path("x")).exists());
}

// A denied library still ends in a single saveFinished, carrying false. The start message appears
// as usual, but no completed message replaces it and no notification is posted.
TEST(BulkSave, ARefusedLibraryIsOneErrorAlertAndNoNotification)
{
    ResultScreen f(PhotoAuthorizationStatus::denied);
    QSignalSpy finished(f.road, &BulkSaveRoad::saveFinished);
    f.road->saveAllCollections();
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 10000));
    EXPECT_FALSE(finished.first().first().toBool());
    // The alert is waited for on its own, since the signal does not promise that it is already on
    // the window.
    ASSERT_TRUE(runUntil([&] { return topAlert(f.scope.window()) != nullptr; }));
    AlertController* alert = topAlert(f.scope.window());
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), OrnivelError::photoLibraryAccessFailure().errorDescription());
    EXPECT_EQ(messageBars(*f.screen), QStringList{BulkSaveRoad::kStartedMessage});
    EXPECT_TRUE(RecordingNotifications::titles.isEmpty());
    // Three pictures were requested. Once the library is idle the count must still be 1, so the
    // refusal is reported once for the whole save and not for each picture.
    f.library.waitForIdle();
    EXPECT_EQ(finished.count(), 1);
    f.scope.advance(1.5);
    EXPECT_EQ(messageBars(*f.screen), QStringList{BulkSaveRoad::kStartedMessage}) << "the start message stays 1.6 s";
    // 1.5 + 0.1 reaches the end of the 1.6 seconds, the fade follows, and the last 0.05 is a
    // margin to get past its final step.
    f.scope.advance(0.1 + MessageBarViewController::kFadeOutDuration + 0.05);
    EXPECT_TRUE(messageBars(*f.screen).isEmpty());
}

// Only "png" and "jpg" have labels of their own. Other stored values and a missing one read as
// JPG.
TEST(BulkSave, FormatLabelShowsOnlyTheFormatsItNames)
{
    SavingEnvironment environment;
    struct Case {
        std::optional<QString> stored;
        QString label;
    };
    const Case cases[] = {{QStringLiteral("png"), "PNG"}, {QStringLiteral("jpg"), "JPG"}, {QStringLiteral("webp"), "JPG"},
                          {QStringLiteral("pdfStandard"), "JPG"}, {std::nullopt, "JPG"}};
    for (const Case& c : cases) {
        // The store carries over from one case to the next, so the case without a value has to
        // remove the key or it would read "pdfStandard" from the case before.
        if (c.stored) DefaultsStore::standard()->setText("saveImageFormat", *c.stored);
        else DefaultsStore::standard()->remove("saveImageFormat");
        auto sheet = std::make_shared<BulkSaveActionViewController>();
        EXPECT_EQ(sheet->imageFormatLabel()->text(), c.label) << c.stored.value_or("none").toStdString();
    }
    // The last case left no format stored, so this sheet starts at JPG. The PNG below can
    // therefore only come from the update call.
    auto sheet = std::make_shared<BulkSaveActionViewController>();
    sheet->didUpdateImageFormat(ImageSaveFormat::png);
    EXPECT_EQ(sheet->imageFormatLabel()->text(), "PNG");
    sheet->didUpdateImageFormat(std::nullopt);
    EXPECT_EQ(sheet->imageFormatLabel()->text(), "PNG") << "no format leaves the label";
}

// Follows a choice through both screens: the sheet opens the picker, the picker stores the format,
// and the sheet's label changes while the picker is still open above it.
TEST(BulkSave, TheFormatDropDownOpensTheFormatPickerWhoseChoiceTheSheetShows)
{
    // The picker belongs to the help screens, so they are registered before the drop-down is
    // tapped.
    registerHelpScreens();
    const std::pair<UserInterfaceStyle, const char*> looks[] = {{UserInterfaceStyle::Light, "light"}, {UserInterfaceStyle::Dark, "dark"}};
    for (const auto& [style, name] : looks) {
        ResultScreen f;
        f.scope.window().setOverrideUserInterfaceStyle(style);
        // Starting from JPG makes the PNG tap a real change in both the stored value and the
        // label.
        StandardDefaults::shared().setSaveImageFormat(ImageSaveFormat::jpg);
        // Marking the intro as seen makes the long press open the choice sheet directly.
        DefaultsStore::standard()->setBool(UserDefaultsKeys::isBulkSaveIntroViewed, true);
        f.road->longPressedSave();
        auto* sheet = f.presented<BulkSaveActionViewController>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->imageFormatLabel()->text(), "JPG");

        ASSERT_TRUE(KitDriver::tap(sheet->selectImageFormatDropdown())) << KitDriver::failureReason().toStdString();
        f.scope.advance(PresentationLayer::kPresentDuration);
        auto* picker = qobject_cast<SetImageFormatViewController*>(sheet->presentedViewController());
        ASSERT_NE(picker, nullptr);
        SheetPresentationController* settings = picker->sheetPresentationController();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->detents(), QList<SheetDetent>{SheetDetent::medium()});
        EXPECT_TRUE(settings->prefersGrabberVisible());
        EXPECT_EQ(settings->cornerRadius(), 20);
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("bulk-save-format-%1").arg(name), "Image format"));

        ASSERT_TRUE(KitDriver::tap(picker->pngImageSettingView())) << KitDriver::failureReason().toStdString();
        EXPECT_EQ(StandardDefaults::shared().saveImageFormat(), ImageSaveFormat::png);
        EXPECT_EQ(sheet->imageFormatLabel()->text(), "PNG") << "the picker answers the sheet that opened it";
        EXPECT_EQ(sheet->presentedViewController(), picker) << "the picker stays until dragged down";
    }
}

// didTapOption finds out what was tapped from the recognizer's view. A view it does not know and a
// missing recognizer each give one log line of their own, and neither opens the picker.
TEST(BulkSave, AFormatTapFromAnotherViewOrNoneIsOnlyLogged)
{
    registerHelpScreens();
    ResultScreen f;
    DefaultsStore::standard()->setBool(UserDefaultsKeys::isBulkSaveIntroViewed, true);
    f.road->longPressedSave();
    auto* sheet = f.presented<BulkSaveActionViewController>();
    ASSERT_NE(sheet, nullptr);
    QStringList lines;
    // The sink captures lines by reference, so the previous one is put back before lines goes out
    // of scope. Restoring it ahead of the checks also covers an early exit from them.
    const auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    TapGestureRecognizer elsewhere(sheet->imageFormatLabel());
    sheet->didTapOption(&elsewhere);
    sheet->didTapOption(nullptr);
    Diagnostics::setSink(previous);
    EXPECT_EQ(lines, (QStringList{"From Func didTapOption(_:): unrecognized view", "From Func didTapOption(_:): view not available"}));
    // A picker opened by mistake would get its full presentation time here before the check that
    // there is none.
    f.scope.advance(PresentationLayer::kPresentDuration);
    EXPECT_EQ(sheet->presentedViewController(), nullptr);
}

// Walks through the intro, the choice sheet and the folder sheet in each look. Here the intro flag
// is left unset on purpose, since the long press has to show the intro first.
TEST(Screenshots, BulkSaveSheets)
{
    const std::pair<UserInterfaceStyle, const char*> looks[] = {{UserInterfaceStyle::Light, "light"}, {UserInterfaceStyle::Dark, "dark"}};
    for (const auto& [style, name] : looks) {
        ResultScreen f;
        f.scope.window().setOverrideUserInterfaceStyle(style);
        f.scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        f.road->longPressedSave();
        ASSERT_NE(f.presented<BulkSaveIntroViewController>(), nullptr);
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("bulk-save-intro-%1").arg(name), "Save many pictures at once"));
        ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "gotItButton"));
        f.settle();
        ASSERT_NE(f.presented<BulkSaveActionViewController>(), nullptr);
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("bulk-save-choice-%1").arg(name), "Save"));
        ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "cancelButton"));
        f.settle();

        // Set only after the choice sheet has been pictured and cancelled, so that the next save
        // stops at the folder sheet.
        StandardDefaults::shared().setAskWhenDownloading(true);
        f.road->saveAllCollections();
        ASSERT_NE(f.presented<SaveImagePathViewController>(), nullptr);
        QApplication::setActiveWindow(&f.scope.window());
        ASSERT_TRUE(KitDriver::typeText(&f.scope.window(), "folderNameTextField", "Summer trips"));
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("bulk-save-folder-%1").arg(name), "Save to folder"));
        ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "cancelButton"));
        f.settle();
    }
}

// Times the completed message, which takes the same 1.6 seconds and fade as the start message that
// the refused save leaves standing.
TEST(BulkSave, EachMessageBarStaysOnePointSixSeconds)
{
    ResultScreen f;
    QSignalSpy finished(f.road, &BulkSaveRoad::saveFinished);
    f.road->saveSelectedImage();
    ASSERT_TRUE(runUntil([&] { return finished.count() == 1; }, 10000));
    ASSERT_EQ(messageBars(*f.screen), QStringList{BulkSaveRoad::kCompletedMessage});
    f.scope.advance(1.5);
    EXPECT_EQ(messageBars(*f.screen), QStringList{BulkSaveRoad::kCompletedMessage});
    f.scope.advance(0.1 + MessageBarViewController::kFadeOutDuration + 0.05);
    EXPECT_TRUE(messageBars(*f.screen).isEmpty()) << "gone a fade after its 1.6 s";
    EXPECT_EQ(RecordingNotifications::titles, QStringList{"Download Complete"});
    EXPECT_EQ(f.albumFiles("Ornivel").size(), 1);
}

// instantiate looks a screen up by storyboard name and identifier, so a changed string on either
// side shows up here as a null.
TEST(BulkSave, TheSheetsAreRegisteredUnderTheirIdentifiers)
{
    registerSaveScreens();
    EXPECT_NE(Storyboard("Main").instantiate<SaveViewController>("SaveViewController"), nullptr);
    EXPECT_NE(Storyboard("BulkSave").instantiate<BulkSaveIntroViewController>("BulkSaveIntroViewController"), nullptr);
    EXPECT_NE(Storyboard("BulkSave").instantiate<BulkSaveActionViewController>("BulkSaveActionViewController"), nullptr);
}
