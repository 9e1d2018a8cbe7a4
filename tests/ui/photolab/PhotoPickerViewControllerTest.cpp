/*
 * Drives the photo picker over a real folder of five small pictures and checks what it hands to
 * its delegate. The fixture writes the files, shows a host screen and presents a picker on it; a
 * test then taps cells or buttons, or calls the picker directly, and reads the answers the
 * recording delegate collected. Loading, thumbnails and dismissal finish later, so each is waited
 * for through the event loop before the result is read. Some tests also keep light and dark
 * pictures of the screen.
 */
#include "ui/photolab/PhotoPickerViewController.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "ui/photolab/PhotoPickerCell.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/TabbedHorizontalCollectionView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Keeps one list of file names per answer, so a test can tell no answer at all from an answer with
// nothing chosen.
struct RecordingPickerDelegate : QObject, PhotoPickerDelegate {
    void photoPickerDidFinishPicking(PhotoPickerViewController& picker, const std::vector<PhotoAsset>& results) override
    {
        QStringList names;
        for (const PhotoAsset& asset : results) names << QFileInfo(asset.path).fileName();
        answers << names;
        // The delegate is the one that closes the picker here, after the answer has been recorded.
        if (dismisses) picker.dismiss(true);
    }
    QList<QStringList> answers;
    bool dismisses = true;
};

class PhotoPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The times count from a base two days back: p0 gets 100 seconds on top and p4 gets 96, so
        // the five differ and their order is fixed.
        const QDateTime base = QDateTime::currentDateTime().addDays(-2);
        const QColor colours[] = {QColor(230, 120, 40), QColor(40, 150, 90), QColor(60, 90, 200), QColor(190, 60, 160),
                                  QColor(220, 200, 60)};
        // Newest first: p0 is the newest.
        for (int i = 0; i < 5; ++i) {
            // The first two pictures go into a subfolder, which the picker offers as the album
            // "Trips"; the other three lie directly in the library's folder.
            const QString folder = i < 2 ? "Trips/" : "";
            PictureFiles::write(temp.path(QString("Pictures/%1p%2.jpg").arg(folder).arg(i)),
                                PictureFiles::jpeg(PictureFiles::marked({160, 120}, colours[i])), base.addSecs(100 - i));
        }
        scope.show(host);
    }

    // Returns a picker that has finished loading and laid out its grid, so that cells can be
    // looked up and tapped at once. The check inside is an EXPECT because a fatal assertion cannot
    // be used in a function that returns a value.
    std::shared_ptr<PhotoPickerViewController> present(int limit)
    {
        auto picker = std::make_shared<PhotoPickerViewController>(PhotoPickerConfiguration{limit, &library});
        picker->setDelegate(&receiver);
        host->present(picker, false);
        EXPECT_TRUE(runUntil([&] { return !picker->isLoading(); }));
        picker->photoGrid()->layoutIfNeeded();
        return picker;
    }

    static QStringList names(const std::vector<PhotoAsset>& assets)
    {
        QStringList list;
        for (const PhotoAsset& asset : assets) list << QFileInfo(asset.path).fileName();
        return list;
    }

    // Gives null when the grid has no such cell or the cell is of another class.
    static PhotoPickerCell* cell(PhotoPickerViewController& picker, int item)
    {
        return qobject_cast<PhotoPickerCell*>(picker.photoGrid()->cellForItem(IndexPath::forItem(item)));
    }

    // Goes through the grid as a user's tap would, whereas toggleAsset() calls the picker itself
    // and also tells whether the choice was taken.
    bool tap(PhotoPickerViewController& picker, int item)
    {
        return KitDriver::tapItem(picker.photoGrid(), IndexPath::forItem(item));
    }

    // Waits until the last thumbnail has arrived, so that a picture is not taken of a half-filled
    // grid.
    bool thumbnailsShown(PhotoPickerViewController& picker)
    {
        return runUntil([&] {
            for (const PhotoAsset& asset : picker.assets())
                if (!picker.hasThumbnail(asset)) return false;
            return true;
        });
    }

    void shoot(const QString& name)
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            // Lets the change of style work through pending events before the window is captured.
            QCoreApplication::processEvents();
            const QString suffix = style == UserInterfaceStyle::Dark ? "_dark" : "_light";
            EXPECT_TRUE(Screenshots::keep(&scope.window(), name + suffix, "Photos"));
        }
        // Takes the override away again, so the rest of the test does not stay in the dark style.
        scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    }

    // Must come before the library, whose initialiser asks it for the path.
    TempDir temp;
    PhotoLibrary library{temp.path("Pictures")};
    KitScope scope;
    std::shared_ptr<ViewController> host = std::make_shared<ViewController>();
    RecordingPickerDelegate receiver;
};

} // namespace

TEST_F(PhotoPickerTest, OneChoicePicksAtTheFirstTapAndAnswersOnce)
{
    auto picker = present(1);
    EXPECT_EQ(names(picker->assets()), (QStringList{"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"}));
    // With a limit of one there is nothing to collect, so the button for handing over a selection
    // stays hidden.
    EXPECT_FALSE(KitDriver::find<Button>(picker->view(), "addButton")->isVisible()) << "a tap chooses";
    ASSERT_TRUE(thumbnailsShown(*picker));
    shoot("photo_picker_library");

    ASSERT_TRUE(tap(*picker, 2));
    ASSERT_EQ(receiver.answers, (QList<QStringList>{{"p2.jpg"}}));
    // A second tap while the sheet goes must not pick again.
    picker->toggleAsset(3);
    EXPECT_EQ(receiver.answers.size(), 1);
    // The sheet leaves some time after the answer, so its going is waited for.
    EXPECT_TRUE(runUntil([&] { return !host->presentedViewController(); }));
}

TEST_F(PhotoPickerTest, SeveralChoicesStopAtTheLimitAndKeepTheirOrder)
{
    auto picker = present(2);
    auto* add = KitDriver::find<Button>(picker->view(), "addButton");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(KitDriver::find<Label>(picker->view(), "limitLabel")->text(), QString("0 of 2 chosen"));

    ASSERT_TRUE(tap(*picker, 3));
    ASSERT_TRUE(tap(*picker, 0));
    EXPECT_FALSE(picker->toggleAsset(1)) << "the third is refused";
    // The selection follows the order of the taps, not the order in the grid: p3 was tapped before
    // p0.
    EXPECT_EQ(names(picker->selection()), (QStringList{"p3.jpg", "p0.jpg"}));
    // Numbers on the cells start at 1 and follow the selection; 0 means not chosen.
    EXPECT_EQ(cell(*picker, 3)->number(), 1);
    EXPECT_EQ(cell(*picker, 0)->number(), 2);
    EXPECT_EQ(cell(*picker, 1)->number(), 0);
    // A listener hears which picture of how many, and the choice's number once chosen.
    EXPECT_EQ(cell(*picker, 1)->accessibleName(), QString("Picture 2 of %1").arg(picker->assets().size()));
    EXPECT_EQ(cell(*picker, 3)->accessibleName(), QString("Chosen picture 1"));
    EXPECT_EQ(add->currentTitle(), QString("Add (2)"));
    ASSERT_TRUE(thumbnailsShown(*picker));
    shoot("photo_picker_two_of_two");

    // Taking one back renumbers the rest and frees a place.
    ASSERT_TRUE(tap(*picker, 3));
    EXPECT_EQ(cell(*picker, 0)->number(), 1);
    ASSERT_TRUE(tap(*picker, 4));
    EXPECT_TRUE(receiver.answers.isEmpty()) << "nothing is handed over before Add";
    ASSERT_TRUE(KitDriver::tap(add));
    // p0 moved up to first place when p3 was taken back, and p4 took the place this freed.
    EXPECT_EQ(receiver.answers, (QList<QStringList>{{"p0.jpg", "p4.jpg"}}));
}

TEST_F(PhotoPickerTest, WithoutALimitEveryPictureCanBeChosen)
{
    // A limit of 0 means no limit.
    auto picker = present(0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(picker->toggleAsset(i));
    // Nothing was handed over while choosing, so the selection is delivered by this call, without
    // going through the button.
    picker->finish();
    ASSERT_EQ(receiver.answers.size(), 1);
    EXPECT_EQ(receiver.answers[0].size(), 5);
}

TEST_F(PhotoPickerTest, CancellingAnswersWithNothing)
{
    // Each case leaves the picker in its own way, and the same expectations then apply to both.
    struct Case { const char* name; std::function<void(PhotoPickerViewController&)> leave; };
    const Case cases[] = {
        {"Cancel", [](PhotoPickerViewController& picker) { ASSERT_TRUE(KitDriver::tap(picker.view(), "cancelButton")); }},
        // Closing the sheet by hand counts as a cancel too.
        {"Escape", [this](PhotoPickerViewController&) { ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The receiver is shared by the cases, and an answer left from the one before would end
        // the wait below too early.
        receiver.answers.clear();
        auto picker = present(3);
        // Something is chosen first, so that the empty answer shows that cancelling drops the
        // selection.
        picker->toggleAsset(0);
        c.leave(*picker);
        // Waits for the sheet to be gone as well, because the next case presents a new picker on
        // the same host.
        ASSERT_TRUE(runUntil([&] { return !receiver.answers.isEmpty() && !host->presentedViewController(); }));
        // Exactly one answer, and that answer is an empty list.
        EXPECT_EQ(receiver.answers, (QList<QStringList>{QStringList{}}));
    }
}

TEST_F(PhotoPickerTest, AlbumsNarrowTheGrid)
{
    auto picker = present(1);
    auto* strip = KitDriver::find<TabbedHorizontalCollectionView>(picker->view(), "albumStrip");
    ASSERT_TRUE(strip->isVisible());
    // One tab for the whole library and one for the subfolder.
    ASSERT_EQ(strip->dataSource().size(), 2);
    EXPECT_EQ(strip->dataSource()[0]->title(), QString("All Photos"));
    EXPECT_EQ(strip->dataSource()[1]->title(), QString("Trips"));

    strip->selectTab(1);
    // Choosing a tab loads the grid anew, so the assets and the title are read only after loading
    // has ended.
    ASSERT_TRUE(runUntil([&] { return !picker->isLoading(); }));
    EXPECT_EQ(names(picker->assets()), (QStringList{"p0.jpg", "p1.jpg"}));
    EXPECT_EQ(KitDriver::find<Label>(picker->view(), "titleLabel")->text(), QString("Trips"));
    strip->selectTab(0);
    ASSERT_TRUE(runUntil([&] { return !picker->isLoading(); }));
    EXPECT_EQ(picker->assets().size(), 5u);
}

TEST_F(PhotoPickerTest, AnEmptyLibrarySaysWhereThePicturesComeFrom)
{
    TempDir empty;
    PhotoLibrary nothing(empty.path("Pictures"));
    // Built by hand because present() always uses the fixture's library, which has pictures in it.
    auto picker = std::make_shared<PhotoPickerViewController>(PhotoPickerConfiguration{1, &nothing});
    host->present(picker, false);
    ASSERT_TRUE(runUntil([&] { return !picker->isLoading(); }));
    QWidget* emptyView = KitDriver::findWidget(picker->view(), "emptyView");
    // The end of loading alone is not relied on for the empty view to be showing; its visibility
    // is waited for separately.
    ASSERT_TRUE(runUntil([&] { return emptyView->isVisible(); }));
    auto* description = KitDriver::find<Label>(emptyView, "descriptionLabel");
    ASSERT_NE(description, nullptr);
    // The text has to name the very folder this library was given.
    EXPECT_TRUE(description->text().contains(empty.path("Pictures")));
    shoot("photo_picker_empty");
}
