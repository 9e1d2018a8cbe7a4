// The save screen: the automatic save into the "Ornivel" album in the stored format, the notice,
// the refused library, a full disk, and the full-screen round trip.
#include "features/blocks/results/SaveViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The order of the members matters. The environment comes first because the library's folder lies
// inside its temporary directory, and the library comes before the screens because the controller
// gets a plain pointer to it. Destruction runs the other way round, so the screen reference goes
// before the library and the library before the folder.
struct SaveScreen {
    SavingEnvironment environment;
    PhotoLibrary library;
    KitScope scope;
    std::shared_ptr<NavigationController> navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    std::shared_ptr<SaveViewController> save;

    explicit SaveScreen(PhotoAuthorizationStatus access = PhotoAuthorizationStatus::authorized)
        : library(environment.path(QStringLiteral("Pictures")), access)
    {
        scope.show(navigation);
    }
    // Waits for saves still running while every member, including the temporary folder they write
    // to, is alive.
    ~SaveScreen() { library.waitForIdle(); }

    QString album() const { return library.rootPath() + QStringLiteral("/Ornivel"); }

    // The image is set before the push, so the screen already has it when it appears. The push is
    // not animated, so no transition has to be run first.
    void open(const Image& image)
    {
        save = std::make_shared<SaveViewController>(&library);
        save->image = image;
        navigation->pushViewController(save, false);
    }
    // The automatic save, run to its end.
    bool autoSave(int expectedSaves = 1)
    {
        // Advancing by the delay starts the save; its end is then waited for by running the event
        // loop until the counter gets there. The counter includes saves that failed, which is why
        // the refused and full-disk tests can use this too. expectedSaves is the total over the
        // controller's life, so a second opening asks for 2.
        scope.advance(SaveViewController::kAutoSaveDelay);
        return runUntil([&] { return save->finishedSaves() >= expectedSaves; }, 10000);
    }
};

QByteArray head(const QString& path, int bytes)
{
    // A file that cannot be opened gives an empty array, which then fails the comparison with the
    // expected first bytes instead of stopping the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

TEST(SaveScreen, SavesIntoTheAlbumInTheStoredFormatAndConfirms)
{
    struct Case {
        std::optional<QString> format;
        QByteArray magic;
        QString extension;
    };
    // Only jpg and png name their own format in this table. Other stored values, and no stored
    // value at all, end up as png. The first bytes are checked along with the extension, so a file
    // with the right name but the wrong encoding fails.
    const Case cases[] = {{QStringLiteral("jpg"), QByteArray("\xFF\xD8\xFF"), "jpg"},
                          {QStringLiteral("png"), QByteArray("\x89PNG"), "png"},
                          {QStringLiteral("webp"), QByteArray("\x89PNG"), "png"},
                          {QStringLiteral("pdfPrint"), QByteArray("\x89PNG"), "png"},
                          {std::nullopt, QByteArray("\x89PNG"), "png"}};
    for (const Case& c : cases) {
        const std::string label = c.format.value_or("none").toStdString();
        SaveScreen f;
        // The fixture has to exist by now, since its environment installs a fresh defaults store;
        // written earlier, the setting would land in the store that was there before. Without a
        // format the key stays unset.
        if (c.format) DefaultsStore::standard()->setText(QStringLiteral("saveImageFormat"), *c.format);
        f.open(picture(120, 80));
        EXPECT_EQ(f.save->mainImageView()->image().size(), QSizeF(120, 80)) << label;
        EXPECT_TRUE(filesUnder(f.album()).isEmpty()) << label << ": nothing before the half second";
        ASSERT_TRUE(f.autoSave()) << label;

        const QStringList files = filesUnder(f.album());
        ASSERT_EQ(files.size(), 1) << label;
        EXPECT_TRUE(files.first().endsWith("." + c.extension)) << label;
        EXPECT_EQ(head(files.first(), c.magic.size()), c.magic) << label;
        EXPECT_TRUE(f.save->imageSaveDialog()->isVisibleTo(f.save->view())) << label;
        EXPECT_EQ(topAlert(f.scope.window()), nullptr) << label;

        // The notice is held, waits for its fade and then fades, so the three times are added up
        // to reach the moment it is gone.
        f.scope.advance(SaveViewController::kNoticeHold + SaveViewController::kNoticeFadeDelay + SaveViewController::kNoticeFadeDuration);
        EXPECT_FALSE(f.save->imageSaveDialog()->isVisibleTo(f.save->view())) << label;
        // The opacity is back at full although the notice is hidden, so a later showing does not
        // start out transparent.
        EXPECT_EQ(ViewAlpha::alpha(f.save->imageSaveDialog()), 1.0) << label;
    }
}

// A refused save still counts as finished, so autoSave succeeds here. The alert is waited for
// separately, and the whole library folder is searched, not just the album.
TEST(SaveScreen, RefusedLibraryShowsThePermissionTextAndSavesNothing)
{
    SaveScreen f(PhotoAuthorizationStatus::denied);
    f.open(picture(40, 40));
    ASSERT_TRUE(f.autoSave());
    ASSERT_TRUE(runUntil([&] { return topAlert(f.scope.window()) != nullptr; }));
    AlertController* alert = topAlert(f.scope.window());
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Please give Photo Library access in settings in order to save photos.");
    ASSERT_EQ(alert->actions().size(), 1);
    EXPECT_EQ(alert->actions().first().title, "Ok");
    EXPECT_FALSE(f.save->imageSaveDialog()->isVisibleTo(f.save->view()));
    EXPECT_TRUE(filesUnder(f.library.rootPath()).isEmpty());
}

TEST(SaveScreen, AFullDiskIsAFailureAndLeavesNoPartOfThePicture)
{
    SaveScreen f;
    f.open(picture(900, 900));
    // The limit is set after the screen is open and just before the save runs. Being declared
    // after the fixture, it is destroyed first, so it no longer holds while the fixture is torn
    // down.
    FileSizeLimit full(2048); // the picture needs far more
    ASSERT_TRUE(full.isActive());
    ASSERT_TRUE(f.autoSave());
    ASSERT_TRUE(runUntil([&] { return topAlert(f.scope.window()) != nullptr; }));
    AlertController* alert = topAlert(f.scope.window());
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_NE(alert->message(), "Please give Photo Library access in settings in order to save photos.")
        << "the disk, not the permission, failed";
    EXPECT_FALSE(f.save->imageSaveDialog()->isVisibleTo(f.save->view()));
    // filesUnder lists hidden files too, so a leftover temporary file would fail this as surely as
    // a cut-off picture.
    EXPECT_TRUE(filesUnder(f.library.rootPath()).isEmpty()) << filesUnder(f.library.rootPath()).join(", ").toStdString();
}

TEST(SaveScreen, ComingBackFromTheFullScreenViewDoesNotSaveAgain)
{
    // The tap needs a factory for the full-screen view. A plain controller stands in if none is
    // registered, and it is taken out again at the end so that later tests find the registry as it
    // was.
    const bool hadViewer = Storyboard::contains("Main", "FullScreenImageViewController");
    if (!hadViewer)
        Storyboard::registerFactory("Main", "FullScreenImageViewController", [] { return std::make_shared<ViewController>(); });
    SaveScreen f;
    f.open(picture(60, 90));
    ASSERT_TRUE(f.autoSave());
    ASSERT_TRUE(KitDriver::tap(f.save->imageContainerView())) << KitDriver::failureReason().toStdString();
    // The stack now holds the root, the save screen and the full-screen view.
    ASSERT_EQ(f.navigation->viewControllers().size(), 3);
    f.navigation->popViewController(false);
    // Enough time passes for a second automatic save to start if coming back had scheduled one.
    // The library is then drained and the events processed, so such a save would already be
    // counted below.
    f.scope.advance(SaveViewController::kAutoSaveDelay);
    f.library.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.save->finishedSaves(), 1);
    EXPECT_EQ(filesUnder(f.album()).size(), 1);

    // Leaving and opening the screen again saves again, the same picture as a second file.
    f.navigation->popViewController(false);
    // This is the same controller object, so its counter goes on from 1 and the next save makes it
    // 2.
    f.navigation->pushViewController(f.save, false);
    ASSERT_TRUE(f.autoSave(2));
    EXPECT_EQ(filesUnder(f.album()).size(), 2);
    if (!hadViewer) Storyboard::unregisterFactory("Main", "FullScreenImageViewController");
}

TEST(SaveScreen, FitsThePictureToItsContainer)
{
    struct Case {
        QSizeF image;
        QSizeF container;
        QSizeF fitted;
    };
    // In these rows a tall picture takes the container's height and a width in proportion: 400 x
    // 100 / 200 = 200. For 512 x 640 that would be 600 x 512 / 640 = 480, wider than the
    // container, so the width stops at 350. A wide picture takes the full width: 300 x 100 / 200 =
    // 150 high. A square picture, or one with a zero side, gets the whole container.
    const Case cases[] = {{{100, 200}, {300, 400}, {200, 400}},
                          {{512, 640}, {350, 600}, {350, 600}}, // taller container: kept inside, drawn whole
                          {{200, 100}, {300, 400}, {300, 150}},
                          {{50, 50}, {300, 400}, {300, 400}},
                          {{0, 50}, {300, 400}, {300, 400}}};
    for (const Case& c : cases) EXPECT_EQ(SaveViewController::fittedImageSize(c.image, c.container), c.fitted);
}

TEST(Screenshots, SaveScreen)
{
    const std::pair<UserInterfaceStyle, const char*> looks[] = {{UserInterfaceStyle::Light, "light"}, {UserInterfaceStyle::Dark, "dark"}};
    for (const auto& [style, name] : looks) {
        SaveScreen f;
        f.scope.window().setOverrideUserInterfaceStyle(style);
        f.scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        f.open(picture(512, 640, QColor(200, 120, 60)));
        // The save has to finish first, because the picture is meant to show the notice. No
        // further time is advanced, so the notice is still up when it is taken.
        ASSERT_TRUE(f.autoSave());
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), QStringLiteral("save-screen-%1").arg(name), "Saved to your photos"));
    }
}
