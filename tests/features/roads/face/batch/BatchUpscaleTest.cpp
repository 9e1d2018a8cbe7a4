// Batch upscale as a person runs it, with the program's container against the stand-in: pick
// pictures in the photo picker, one archive goes up, the reply's pictures open in the results,
// one or all are saved; and what an unusable reply or a failed request shows.
#include "features/roads/face/batch/BatchUpscaleResultsViewController.h"
#include "features/roads/face/batch/BatchUpscaleScreens.h"
#include "features/roads/face/batch/BatchUpscaleViewController.h"
#include "features/blocks/results/PaddedResultsImageCellCollectionViewCell.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ProgressViewController.h"
#include "platform/core/Diagnostics.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/services/MailComposer.h"
#include "tests/features/roads/face/swap/FaceSwapFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingMailComposer.h"
#include "tests/support/ReplyGate.h"
#include "tools/standin/BatchArchive.h"
#include "ui/dialogs/DialogType.h"
#include "ui/photolab/PhotoPickerViewController.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

// Replies are queued for this path before a batch starts, and the requests recorded at it show
// afterwards what was sent and how often. A batch runs from the picked pictures through the
// progress screen to the results, an alert or a dialog. Tests drive it through the real screens
// and wait on conditions, since uploads, saves and clean-up end at their own time.
const QString kUpscalePath = QStringLiteral("/v1/ornivel/ios/upscale");

// Holds the batch screen under test and helpers that look at the two things a batch changes: the
// screens on display and the files on disk. The folder helpers read the environment on each call,
// so they follow the folders set for the running test.
class BatchUpscaleTest : public FaceSwapFixture {
protected:
    void SetUp() override
    {
        FaceSwapFixture::SetUp();
        registerBatchUpscaleScreens();
        registerPreviewScreens();
        // Files left by an earlier test would be counted by batchFiles() or as saved pictures, so
        // everything goes. Just the pictures folder is made again, because tests write their
        // photos there directly.
        for (const QString& folder : {pictures(), albumFolder(), dataRoot()}) QDir(folder).removeRecursively();
        QDir().mkpath(pictures());
    }

    static QString pictures() { return qEnvironmentVariable("XDG_PICTURES_DIR"); }
    static QString albumFolder() { return pictures() + "/Ornivel"; }
    static QString dataRoot() { return qEnvironmentVariable("XDG_DATA_HOME"); }
    // Searches all levels and includes hidden files, so a temporary file with a leading dot is
    // found too. A folder that doesn't exist gives an empty list.
    static QStringList filesUnder(const QString& folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        return files;
    }
    // What a batch leaves in the app's folders: its JPEGs, archives and unpacked results.
    static QStringList batchFiles()
    {
        QStringList left;
        // Anything below UpscaleResults counts whatever its extension, while elsewhere just
        // archives and pictures do. Other data the app keeps under the same root is therefore not
        // taken for a leftover.
        for (const QString& file : filesUnder(dataRoot()))
            if (file.endsWith(".zip") || file.contains("/UpscaleResults/") || file.endsWith(".jpg") || file.endsWith(".png")) left << file;
        return left;
    }
    static QImage photo(QColor color, int side = 200)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
    static Reply zipReply(const QList<standin::BatchArchive::Entry>& entries)
    {
        Reply reply;
        // If the archive can't be written the body is empty, and the test then fails at the screen
        // it waits for rather than here.
        reply.body = standin::BatchArchive::write(entries).value_or(QByteArray());
        reply.contentType = "application/zip";
        return reply;
    }
    static QByteArray png(const QImage& image)
    {
        return Reply::png(image).body;
    }

    // Pushes the screen without animation and returns once it is on top, so a test may act on it
    // at once. The checks are EXPECT because an ASSERT can't be used in a function that returns a
    // value.
    BatchUpscaleViewController& openScreen()
    {
        auto made = Storyboard(BatchUpscaleViewController::kStoryboard).instantiate<BatchUpscaleViewController>(BatchUpscaleViewController::kIdentifier);
        EXPECT_TRUE(made);
        navigation->pushViewController(made, false);
        screen = made;
        EXPECT_TRUE(runUntil([&] { return top() == made.get(); }));
        return *made;
    }
    // Looks at the navigation stack and not at what is presented over it. It can therefore be
    // non-null while the progress screen or a dialog still covers the results, which is why tests
    // also wait for top() before they tap. It is null while another screen is the stack's last.
    BatchUpscaleResultsViewController* results() { return dynamic_cast<BatchUpscaleResultsViewController*>(navigation->topViewController()); }
    // Unlike results(), this takes the topmost controller, since an alert is presented over the
    // stack.
    AlertController* alert() { return qobject_cast<AlertController*>(top()); }

    // Shared ownership keeps the batch screen alive for the whole test, so the reference
    // openScreen() returns stays valid.
    std::shared_ptr<BatchUpscaleViewController> screen;
};

} // namespace

TEST(BatchUpscaleResultsStrip, ThumbnailsAreCentredOnlyWhileTheyAreNarrowerThanTheStrip)
{
    struct Case {
        double width;
        int count;
        double side;
    };
    // Thumbnails are 68 wide in a 72-high strip.
    for (const Case& c : {Case{358, 1, 145}, Case{358, 5, 9}, Case{358, 6, 0}, Case{340, 5, 0}}) {
        // The strip height is passed as well but must not produce a top inset.
        const QMarginsF insets = BatchUpscaleResultsViewController::stripInsets(c.width, 72, c.count);
        EXPECT_DOUBLE_EQ(insets.left(), c.side) << c.count;
        EXPECT_DOUBLE_EQ(insets.right(), c.side) << c.count;
        EXPECT_DOUBLE_EQ(insets.top(), 0);
    }
}

TEST(BatchUpscaleResultsStrip, OnlyTheOuterCornersOfTheEndThumbnailsAreRounded)
{
    // The radii run clockwise from the top left, so the first and fourth belong to the left side.
    const CornerRadii left{8, 0, 0, 8}, right{0, 8, 8, 0}, none{};
    struct Case {
        int index, count;
        CornerRadii corners;
    };
    // The first index is decided before the last: a single picture is both, and gets the left
    // corners alone.
    for (const Case& c : {Case{0, 1, left}, Case{0, 3, left}, Case{1, 3, none}, Case{2, 3, right}, Case{1, 2, right}}) {
        EXPECT_EQ(BatchUpscaleResultsViewController::thumbnailCorners(c.index, c.count), c.corners) << c.index << " of " << c.count;
    }
}

TEST_F(BatchUpscaleTest, PickedPhotosGoUpAsOneArchiveAndComeBackAsResults)
{
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 60, 200)};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(photo(colours[i]).save(pictures() + QStringLiteral("/photo%1.jpg").arg(i)));
    // A file with a video's name lies among the photos. The picker must leave it out, which the
    // wait for exactly three assets below checks.
    QFile video(pictures() + "/clip.mp4");
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write(QByteArray(4096, '\x42'));
    video.close();

    BatchUpscaleViewController& batch = openScreen();
    shootBoth(QStringLiteral("batch_upscale"));
    ASSERT_TRUE(KitDriver::tap(batch.galleryButton()));
    auto picker = [&] { return qobject_cast<PhotoPickerViewController*>(top()); };
    // The picker lists its assets after it has opened, so the count means nothing until loading
    // has ended.
    ASSERT_TRUE(runUntil([&] { return picker() && !picker()->isLoading() && picker()->assets().size() == 3; }, 10000));
    EXPECT_EQ(picker()->configuration().selectionLimit, 0) << "no limit on the number of pictures";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(picker()->toggleAsset(i));
    // Thumbnails arrive one by one. Without this wait the picture of the picker would show a
    // varying number of empty cells.
    ASSERT_TRUE(runUntil([&] {
        for (const PhotoAsset& asset : picker()->assets())
            if (!picker()->hasThumbnail(asset)) return false;
        return true;
    }, 10000));
    shootBoth(QStringLiteral("batch_upscale_picker"));
    picker()->finish();

    ASSERT_TRUE(runUntil([&] { return results() != nullptr; }, 30000)) << "the results screen opens";
    BatchUpscaleResultsViewController& shown = *results();
    EXPECT_EQ(shown.resultantImages.size(), 3);
    const QList<standin::Record> sent = recordsAt(kUpscalePath);
    ASSERT_EQ(sent.size(), 1) << "one request for the whole batch";
    EXPECT_EQ(sent.first().field("model_version"), "1");
    const standin::Part* archive = sent.first().part("images_zip");
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->contentType, "application/zip");
    EXPECT_TRUE(archive->fileName.endsWith("_archive.zip"));
    const auto entries = standin::BatchArchive::read(archive->body);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3);
    // The part before the suffix is the batch's own id. The entries must carry the same one, so it
    // is taken from the file name instead of being fixed in the test.
    const QString id = archive->fileName.chopped(QStringLiteral("_archive.zip").size());
    QStringList names;
    for (const auto& entry : *entries) names << entry.name;
    // The order of entries inside the archive isn't part of what is checked, just their names,
    // which are numbered from 1.
    names.sort();
    EXPECT_EQ(names, (QStringList{id + "_1.jpg", id + "_2.jpg", id + "_3.jpg"}));
    // The results are their unpacked files; what was sent and both archives are gone.
    const QStringList kept = batchFiles();
    // Both counts are needed: three files in all, and all three below UpscaleResults. A leftover
    // JPEG or archive would raise the first and not the second.
    EXPECT_EQ(kept.size(), 3) << kept.join(", ").toStdString();
    EXPECT_EQ(kept.filter("/UpscaleResults/").size(), kept.size()) << kept.join(", ").toStdString();

    // The results are already on the stack while the progress screen may still be leaving. Drawing
    // and tapping have to wait until nothing covers them.
    ASSERT_TRUE(runUntil([&] { return top() == &shown; }));
    // The large view reads the picture for its own size, not the whole one.
    ASSERT_TRUE(runUntil([&] { return shown.primaryImageView()->image().pixelSize() != shown.resultantImages[0].thumbnail().pixelSize(); }));
    // The view's width is in logical points, so it is multiplied by the device pixel ratio to
    // compare with the image. The extra pixel allows for rounding.
    EXPECT_LE(shown.primaryImageView()->image().pixelSize().width(), shown.primaryImageView()->width() * shown.primaryImageView()->devicePixelRatioF() + 1);
    // The first thumbnail's outer corners are round, its inner ones square; the last one's the other way.
    CollectionView* strip = shown.resultantImagesCollectionView();
    // Cells exist once the strip has been laid out; before that cellForItem() may have none to
    // give.
    strip->layoutIfNeeded();
    const auto thumbnail = [&](int item) {
        auto* cell = qobject_cast<PaddedResultsImageCellCollectionViewCell*>(strip->cellForItem(IndexPath::forItem(item)));
        // A null image stands for a cell that isn't there, and the ASSERT on first and last
        // reports it before any pixel is read.
        if (!cell) return QImage();
        QImage drawn(cell->cellImageView()->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // The image starts transparent and DrawChildren alone leaves out the window background.
        // Otherwise the background would fill the cut corners and they would look opaque.
        cell->cellImageView()->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        return drawn;
    };
    const QImage first = thumbnail(0), last = thumbnail(2);
    ASSERT_FALSE(first.isNull() || last.isNull());
    const auto opaque = [](const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
    // The last valid column and row, one less than the size, as pixel() must stay inside the
    // image.
    const int w = first.width() - 1, h = first.height() - 1;
    EXPECT_FALSE(opaque(first, 0, 0) || opaque(first, 0, h));
    EXPECT_TRUE(opaque(first, w, 0) && opaque(first, w, h));
    EXPECT_TRUE(opaque(last, 0, 0) && opaque(last, 0, h));
    EXPECT_FALSE(opaque(last, w, 0) || opaque(last, w, h));
    shootBoth(QStringLiteral("batch_upscale_results"));

    // What the results held goes with them.
    shown.hasSavedAllImages = true;
    // The flag set above stands in for a finished Save All, so going back leaves without the
    // discard question.
    shown.didTapBack();
    // The files are part of the wait because they may be removed a little after the screen has
    // changed.
    ASSERT_TRUE(runUntil([&] { return top() == screen.get() && batchFiles().isEmpty(); })) << batchFiles().join(", ").toStdString();
}

TEST_F(BatchUpscaleTest, OneSavedPictureThenSaveAllWritesOnlyTheOtherAndLeavingAsksOnlyBefore)
{
    BatchUpscaleViewController& batch = openScreen();
    ReplyGate shot;
    // The reply is held at the gate so that the progress screen stays up long enough to be seen
    // and photographed. It carries two pictures, one for each picked.
    server().enqueue(kUpscalePath, shot.held(zipReply({{"a.png", png(photo(QColor(250, 200, 0), 300))}, {"b.png", png(photo(QColor(0, 200, 250), 300))}})));
    batch.didPickImages({Image(photo(Qt::red)), Image(photo(Qt::blue))});
    ASSERT_TRUE(runUntil([&] { return qobject_cast<ProgressViewController*>(top()) != nullptr; })) << "the progress screen covers the upload";
    shootBoth(QStringLiteral("batch_upscale_progress"));
    shot.open();
    // Both conditions matter: the results must exist, and the progress screen must no longer cover
    // them.
    ASSERT_TRUE(runUntil([&] { return results() && top() == results(); }, 30000));
    BatchUpscaleResultsViewController& shown = *results();
    ASSERT_EQ(shown.resultantImages.size(), 2);

    // Back with nothing saved asks; staying keeps the screen.
    shown.didTapBack();
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
    EXPECT_EQ(dialogOnTop()->titleLabel()->text(), "Discard Results?");
    // The primary button is the one that stays. The secondary one discards, as the tests that
    // leave a batch use it.
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return top() == &shown; }));

    // The second picture saved while the first is chosen again: the second is marked, the first
    // keeps its download icon.
    ASSERT_TRUE(KitDriver::tapItem(shown.resultantImagesCollectionView(), IndexPath::forItem(1)));
    EXPECT_EQ(shown.selectedImageIndex, 1);
    ASSERT_TRUE(KitDriver::tap(shown.saveControl()));
    // The choice moves back to the first picture before the save is waited for. The save must
    // remember the index it began with; if it read the current one at its end, it would mark 0
    // instead of 1.
    ASSERT_TRUE(KitDriver::tapItem(shown.resultantImagesCollectionView(), IndexPath::forItem(0)));
    ASSERT_TRUE(runUntil([&] { return shown.savedImagesIndices == QList<int>{1}; }, 20000));
    // This flag follows the chosen picture, which is the unsaved first one here, and turns true
    // again when the second is chosen below.
    EXPECT_FALSE(shown.isSavedCurrent);
    ASSERT_TRUE(KitDriver::tapItem(shown.resultantImagesCollectionView(), IndexPath::forItem(1)));
    EXPECT_TRUE(shown.isSavedCurrent);
    // The album holds one file at this point, the base for the count after Save All.
    EXPECT_EQ(QDir(albumFolder()).entryList(QDir::Files).size(), 1);

    ASSERT_TRUE(KitDriver::tap(shown.saveAllButton()));
    ASSERT_TRUE(runUntil([&] { return shown.hasSavedAllImages; }, 20000));
    // One file was there, so two in all means the picture already saved was skipped. Writing both
    // again would give three.
    EXPECT_EQ(QDir(albumFolder()).entryList(QDir::Files).size(), 2) << "only the unsaved picture was written";
    EXPECT_EQ(shown.saveAllButton()->title(), "Saved!");
    shootBoth(QStringLiteral("batch_upscale_saved"));

    shown.didTapBack();
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == screen.get(); })) << "nothing left to lose: back leaves at once";
}

// A batch left, whether straight away once all is saved, after Discard, or after the large view
// and a single save, keeps nothing of its results screen: not the screen, not its pictures.
TEST_F(BatchUpscaleTest, ALeftBatchKeepsNothingOfItsResults)
{
    BatchUpscaleViewController& batch = openScreen();
    enum class Leave { AllSaved, Discarded, SavedOne };
    // The same batch screen runs all three batches in turn, so this also shows that it can start
    // again after each way of leaving.
    for (Leave leave : {Leave::AllSaved, Leave::Discarded, Leave::SavedOne}) {
        SCOPED_TRACE(int(leave));
        server().enqueue(kUpscalePath, zipReply({{"a.png", png(photo(QColor(250, 200, 0), 300))}, {"b.png", png(photo(QColor(0, 200, 250), 300))}}));
        batch.didPickImages({Image(photo(Qt::red)), Image(photo(Qt::blue))});
        ASSERT_TRUE(runUntil([&] { return results() && top() == results(); }, 120'000));
        BatchUpscaleResultsViewController& shown = *results();
        // Waits until the large view has replaced the thumbnail with a picture read for its size,
        // so that whatever this reading holds is there when the screen is left.
        ASSERT_TRUE(runUntil([&] { return shown.primaryImageView()->image().pixelSize() != shown.resultantImages[0].thumbnail().pixelSize(); }, 60'000));
        // These two watch without owning: the weak pointer expires with the controller, and the
        // QPointer becomes null when the widget is destroyed. A shared pointer here would itself
        // keep the screen alive. After leaving, the reference to the results must not be used any
        // more.
        const std::weak_ptr<ViewController> left = shown.sharedFromThis();
        const QPointer<QWidget> view = shown.view();
        switch (leave) {
        case Leave::AllSaved:
            shown.hasSavedAllImages = true;
            shown.didTapBack();
            break;
        case Leave::SavedOne:
            ASSERT_TRUE(KitDriver::tap(shown.saveControl()));
            ASSERT_TRUE(runUntil([&] { return shown.savedImagesIndices == QList<int>{0}; }, 60'000));
            // One picture saved out of two doesn't count as all saved, so this way of leaving
            // meets the discard question as well and shares its steps.
            [[fallthrough]];
        case Leave::Discarded:
            shown.didTapBack();
            ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
            ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
            break;
        }
        ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
        // Work still under way may hold the screen for a moment after it has gone from view, so
        // the pointers are checked once everything has ended.
        waitUntilQuiet();
        EXPECT_TRUE(left.expired()) << "the results screen outlives its batch";
        EXPECT_TRUE(view.isNull()) << "its view outlives the batch";
    }
}

TEST_F(BatchUpscaleTest, EveryPictureSavedSinglyStillAsksBeforeLeaving)
{
    BatchUpscaleViewController& batch = openScreen();
    server().enqueue(kUpscalePath, zipReply({{"a.png", png(photo(QColor(250, 200, 0), 300))}, {"b.png", png(photo(QColor(0, 200, 250), 300))}}));
    batch.didPickImages({Image(photo(Qt::red)), Image(photo(Qt::blue))});
    ASSERT_TRUE(runUntil([&] { return results() && top() == results(); }, 30000));
    BatchUpscaleResultsViewController& shown = *results();
    // Each save is waited for before the next picture is chosen, so the two can't overlap and both
    // indices are certain to be marked.
    for (int index : {0, 1}) {
        ASSERT_TRUE(KitDriver::tapItem(shown.resultantImagesCollectionView(), IndexPath::forItem(index)));
        ASSERT_TRUE(KitDriver::tap(shown.saveControl()));
        ASSERT_TRUE(runUntil([&] { return shown.savedImagesIndices.contains(index); }, 20000));
    }
    // Back asks by this flag and not by the list of saved indices, which is why the question still
    // comes at the end although both pictures are saved.
    EXPECT_FALSE(shown.hasSavedAllImages) << "only Save All marks everything saved";

    // Save All with nothing left to send fails: it is counted all the same and shows nothing.
    SdkTestScope sdk;
    ASSERT_TRUE(KitDriver::tap(shown.saveAllButton()));
    // Counts the save events that name the Save All button. The single saves above log through the
    // same service, so the touch point is what tells them apart. An entry without parameters is
    // passed over before they are read.
    auto saveAllEvents = [&] {
        int count = 0;
        for (const SdkLogEntry& entry : sdk.log().entries("analytics.logEvent"))
            if (entry.text("name") == QStringLiteral("Save") && entry.arguments.contains("parameters")
                && entry.arguments["parameters"].value("touch_Point", std::string()) == "Save_all_batch_upscale")
                ++count;
        return count;
    };
    // Nothing on the screen changes when this save fails, so the logged event is the one sign that
    // it has ended. The checks below would otherwise run too early and prove nothing.
    ASSERT_TRUE(runUntil([&] { return saveAllEvents() == 1; }, 20000));
    EXPECT_EQ(top(), &shown) << "no alert";
    EXPECT_FALSE(shown.hasSavedAllImages);
    EXPECT_NE(shown.saveAllButton()->title(), "Saved!");

    shown.didTapBack();
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
    EXPECT_EQ(dialogOnTop()->titleLabel()->text(), "Discard Results?");
}

// Two presses before a save has ended (a double-click, Space then Return) write each picture once.
TEST_F(BatchUpscaleTest, ASecondPressWhileASaveIsOnItsWayWritesNothingMore)
{
    BatchUpscaleViewController& batch = openScreen();
    // Larger pictures than in the other tests, 600 a side, and three of them, so that Save All
    // still has two to write after the single save.
    server().enqueue(kUpscalePath, zipReply({{"a.png", png(photo(QColor(250, 200, 0), 600))},
                                             {"b.png", png(photo(QColor(0, 200, 250), 600))},
                                             {"c.png", png(photo(QColor(90, 250, 90), 600))}}));
    batch.didPickImages({Image(photo(Qt::red)), Image(photo(Qt::blue)), Image(photo(Qt::green))});
    ASSERT_TRUE(runUntil([&] { return results() && top() == results(); }, 30000));
    BatchUpscaleResultsViewController& shown = *results();
    auto saved = [&] { return QDir(albumFolder()).entryList(QDir::Files).size(); };

    ASSERT_TRUE(KitDriver::tap(shown.saveControl()));
    // The second tap comes with no wait between, while the first save has not yet been seen to
    // end.
    ASSERT_TRUE(KitDriver::tap(shown.saveControl()));
    ASSERT_TRUE(runUntil([&] { return shown.savedImagesIndices == QList<int>{0}; }, 20000));
    // The index is marked as soon as one save has ended. A second write could still follow, so the
    // files are counted after everything is quiet.
    waitUntilQuiet();
    EXPECT_EQ(saved(), 1) << "the chosen picture once";

    ASSERT_TRUE(KitDriver::tap(shown.saveAllButton()));
    ASSERT_TRUE(KitDriver::tap(shown.saveAllButton()));
    ASSERT_TRUE(runUntil([&] { return shown.hasSavedAllImages; }, 20000));
    waitUntilQuiet();
    // One file from the single save and two from Save All. A second run of either would leave more
    // than three.
    EXPECT_EQ(saved(), 3) << "the other two once each";
}

TEST_F(BatchUpscaleTest, UnusableRepliesAndFailuresSayWhatHappenedAndLeaveNothingBehind)
{
    // Records the drafts instead of opening a mail program. It is installed for the whole process,
    // so it is taken out again at the end of the test.
    auto composer = std::make_shared<RecordingMailComposer>();
    MailComposer::setShared(composer);
    BatchUpscaleViewController& batch = openScreen();
    const QList<Image> two{Image(photo(Qt::red)), Image(photo(Qt::green))};

    // An archive without a single picture, or with no entries at all (its end record only):
    // nothing came back.
    Reply empty;
    empty.body = BadReplyServer::emptyZip();
    empty.contentType = "application/zip";
    for (const Reply& reply : {zipReply({{"notes.txt", QByteArray("no pictures here")}}), empty}) {
        server().enqueue(kUpscalePath, reply);
        batch.didPickImages(two);
        // Either an alert or a dialog ends the wait. If the wrong one comes, the next check fails
        // at once and names the screens, instead of running into the time limit.
        ASSERT_TRUE(runUntil([&] { return alert() != nullptr || dialogOnTop() != nullptr; }, 20000))
            << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
        ASSERT_TRUE(alert()) << reply.body.size() << " bytes: " << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
        EXPECT_EQ(alert()->message(), "Data not received");
        EXPECT_FALSE(results());
        ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Dismiss")));
        // The next batch starts from the same screen, so the alert has to be gone first.
        ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    }

    // An entry that would leave its folder fails the whole batch and is written nowhere.
    server().enqueue(kUpscalePath, zipReply({{"fine.png", png(photo(Qt::yellow))}, {"../x.png", png(photo(Qt::cyan))}}));
    // The reply also holds one good entry. Showing just that one would hide that a picture is
    // missing, so the whole batch has to fail.
    batch.didPickImages(two);
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
    EXPECT_EQ(batch.shownDialogType(), DialogType::ProcessingFailed);
    EXPECT_FALSE(results()) << "never a short list of results";
    // The search begins one folder above the data root, because a path with ".." could land
    // outside the folder that batchFiles() looks through.
    for (const QString& file : filesUnder(QFileInfo(dataRoot()).path())) EXPECT_FALSE(file.endsWith("/x.png")) << file.toStdString();
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    // Checked after Exit and not before: until then the batch may keep what Try Again would need.
    EXPECT_TRUE(batchFiles().isEmpty()) << "Exit ends the batch: " << batchFiles().join(", ").toStdString();

    // The service's text, and its support mail.
    server().enqueue(kUpscalePath, Reply::text("Too many pictures & more", 413));
    batch.didPickImages(two);
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
    // A reply with an error status and a text of its own gets a dialog of its own kind, unlike the
    // unusable archive above.
    EXPECT_EQ(batch.shownDialogType(), DialogType::Custom);
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    ASSERT_TRUE(runUntil([&] { return !composer->drafts.isEmpty(); }));
    // The subject is the service's text unchanged. The ampersand in it shows that it is not
    // escaped or cut on its way into the mail.
    EXPECT_EQ(composer->drafts.last().subject, "Too many pictures & more");

    // A batch the user closes on its progress screen ends quietly, its reply dropped.
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    ReplyGate closed;
    server().enqueue(kUpscalePath, closed.held(zipReply({{"late.png", png(photo(Qt::magenta))}})));
    // Requests from the earlier parts of this test are still recorded, so the count is compared
    // with what it was before.
    const qsizetype sent = recordsAt(kUpscalePath).size();
    batch.didPickImages(two);
    ASSERT_TRUE(runUntil([&] { return qobject_cast<ProgressViewController*>(top()) != nullptr; }));
    // Closed while the service holds its reply, once the whole upload is in: a loaded machine may
    // otherwise still be sending it, and the service count it only after the next check.
    ASSERT_TRUE(runUntil([&] { return recordsAt(kUpscalePath).size() == sent + 1; }, 120'000));
    // The close button appears after a delay. Moving the scope's clock one second past it makes
    // the button available without waiting.
    scope.advance(ProgressViewController::kDefaultDialogCrossSeconds + 1);
    ASSERT_TRUE(KitDriver::tap(top()->view(), QStringLiteral("closeBtn"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    // The reply is let go after the user has left, which is the moment a late result could still
    // open a screen.
    closed.open();
    waitUntilQuiet(); // past the held reply, to see that nothing follows it
    EXPECT_EQ(top(), &batch) << "no dialog and no results after a close";
    EXPECT_FALSE(results());

    // Offline: nothing is sent.
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    // Taken right before the network is switched off, so that any request made while offline would
    // show as a difference.
    const qsizetype before = recordsAt(kUpscalePath).size();
    Reachability::setTestOverride(false);
    batch.didPickImages(two);
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
    EXPECT_EQ(batch.shownDialogType(), DialogType::NoInternetConnection);
    // The dialog alone would not prove that nothing went out; the unchanged count does.
    EXPECT_EQ(recordsAt(kUpscalePath).size(), before);
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    EXPECT_TRUE(batchFiles().isEmpty()) << batchFiles().join(", ").toStdString();
    // The recorder belongs to this test, so the shared composer is reset before the next one runs.
    MailComposer::setShared(nullptr);
}

// With animations on, the cancelled request's failure comes while the progress screen is still
// on its way out: it is no news, and no Try Again offers to send the paid batch a second time.
TEST_F(BatchUpscaleTest, ClosingASlowBatchWhileTheScreenAnimatesShowsNothing)
{
    BatchUpscaleViewController& batch = openScreen();
    const QList<Image> two{Image(photo(Qt::red)), Image(photo(Qt::green))};
    // Switched on after the batch screen was pushed and before the batch starts, so that the
    // progress screen itself comes and goes with an animation.
    Animation::setEnabled(true);
    ReplyGate closed;
    server().enqueue(kUpscalePath, closed.held(zipReply({{"late.png", png(photo(Qt::magenta))}})));
    batch.didPickImages(two);
    ProgressViewController* progress = nullptr;
    ASSERT_TRUE(scope.settle([&] {
        progress = qobject_cast<ProgressViewController*>(top());
        // The close must come after the screen has fully arrived and the upload has been recorded.
        // Earlier, it would test a cancelled presentation or an unfinished upload instead.
        return progress && !progress->isBeingPresented() && recordsAt(kUpscalePath).size() == 1;
    }));
    // Asks the screen on display for its delay instead of using the default, and goes slightly
    // past it.
    scope.advance(progress->dialogCrossSeconds() + 0.1);
    // A height above zero shows that the button has appeared, so a failed tap below can't be
    // blamed on the delay.
    ASSERT_GT(progress->closeBtnHeight(), 0);
    ASSERT_TRUE(KitDriver::tap(progress->closeBtn())) << KitDriver::failureReason().toStdString();
    closed.open();
    // Waits for both ends of the cancellation: the screens have settled and no request is still
    // running. A failure reported later than this would be missed without the quiet wait that
    // follows.
    ASSERT_TRUE(scope.settle([&] { return top() == &batch && HttpSession::shared()->runningCount() == 0; }))
        << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    waitUntilQuiet(); // time for a dialog to come
    EXPECT_EQ(top(), &batch) << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    // An empty value means this batch showed no dialog at all, not even one that has already
    // closed.
    EXPECT_EQ(batch.shownDialogType(), std::nullopt);
    EXPECT_EQ(recordsAt(kUpscalePath).size(), 1);
    EXPECT_TRUE(batchFiles().isEmpty()) << batchFiles().join(", ").toStdString();
    // The setting is shared by the process, so it goes back to off for the tests that follow.
    Animation::setEnabled(false);
}

TEST_F(BatchUpscaleTest, TryAgainSendsTheSamePicturesAgain)
{
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(photo(i ? Qt::blue : Qt::red, 300).save(pictures() + QStringLiteral("/photo%1.jpg").arg(i)));
    // These are picked assets with file paths and not decoded images, so the batch begins where
    // the picker hands over its choice and has to load the photos itself.
    std::vector<PhotoAsset> picked;
    for (int i = 0; i < 2; ++i) picked.push_back({pictures() + QStringLiteral("/photo%1.jpg").arg(i), {}});
    BatchUpscaleViewController& batch = openScreen();

    // Offline: Try Again asks again and sends nothing while the network is away.
    Reachability::setTestOverride(false);
    batch.loadPicked(picked);
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
    EXPECT_EQ(batch.shownDialogType(), DialogType::NoInternetConnection);
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr && batch.shownDialogType() == DialogType::NoInternetConnection; }, 20000));
    // Neither the first attempt nor the repeated one may reach the service while the network is
    // away.
    EXPECT_TRUE(recordsAt(kUpscalePath).isEmpty());
    Reachability::setTestOverride(true);

    // The service does not answer (the connection drops): Try Again sends the same archive.
    server().enqueue(kUpscalePath, Reply::dropped());
    // The dialog still open is the offline one. Its Try Again now finds the network and meets the
    // dropped connection queued above.
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr && recordsAt(kUpscalePath).size() == 1; }, 20000));
    // A dropped connection is a failed batch and not a missing network, so the kind of dialog has
    // to change.
    EXPECT_EQ(batch.shownDialogType(), DialogType::ProcessingFailed);
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
    ASSERT_TRUE(runUntil([&] { return results() != nullptr; }, 30000)) << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    EXPECT_EQ(results()->resultantImages.size(), 2);
    const QList<standin::Record> sent = recordsAt(kUpscalePath);
    // The dropped attempt and the successful one. The offline attempts add nothing.
    ASSERT_EQ(sent.size(), 2);
    ASSERT_TRUE(sent[0].part("images_zip") && sent[1].part("images_zip"));
    // Byte for byte equal, so the entry names with their batch id are the same as well as the
    // pictures.
    EXPECT_EQ(sent[1].part("images_zip")->body, sent[0].part("images_zip")->body) << "the same pictures";
    EXPECT_EQ(standin::BatchArchive::read(sent[1].part("images_zip")->body).value_or(QList<standin::BatchArchive::Entry>{}).size(), 2);
    EXPECT_EQ(batchFiles().filter("/UpscaleResults/").size(), 2) << "only the results' own files stay: " << batchFiles().join(", ").toStdString();
    // The line above counts the results' files and this one counts everything. Together they show
    // that the kept archive and the photos prepared for it are gone once the retry has succeeded.
    EXPECT_EQ(batchFiles().size(), 2) << batchFiles().join(", ").toStdString();
}

// Pixels that do not compress, so that a reply is larger than a full disk's last room.
QImage noise(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // A linear congruential generator that wraps at 32 bits. The same seed gives the same
            // picture on any machine, so a test can compare the pixels that come back.
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short periods. Dropping eight of them
            // leaves 24 better mixed bits for the three colour channels.
            image.setPixel(x, y, state >> 8);
        }
    return image;
}

// A reply paid for that the disk cannot take is shown from memory and said, never asked for
// again; pictures the disk cannot take before anything is sent say so, and nothing goes.
TEST_F(BatchUpscaleTest, AReplyAFullDiskCannotTakeIsShownAndSaidAndNothingIsSentAgain)
{
    BatchUpscaleViewController& batch = openScreen();
    // Sixteen pixels a side keep the files that go up far below the limit, so the reply is the
    // first thing that doesn't fit.
    const QList<Image> two{Image(photo(Qt::red, 16)), Image(photo(Qt::green, 16))};
    // Each has 160 x 160 x 3 = 76,800 bytes of colour that hardly shrink as PNG, so one picture
    // alone is past the limit of 32,768 bytes.
    const QImage first = noise(160, 1), second = noise(160, 2);
    server().enqueue(kUpscalePath, zipReply({{"1.png", png(first)}, {"2.png", png(second)}}));
    {
        // Room for the small pictures that go up, none for the reply or its pictures.
        FileSizeLimit full(32 * 1024);
        // If the limit could not be set, the batch would simply succeed and the test would show
        // nothing about a full disk.
        ASSERT_TRUE(full.isActive());
        batch.didPickImages(two);
        ASSERT_TRUE(runUntil([&] { return results() != nullptr || dialogOnTop() != nullptr; }, 30000))
            << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    }
    ASSERT_TRUE(results()) << "shown, not failed: " << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    BatchUpscaleResultsViewController& shown = *results();
    ASSERT_EQ(shown.resultantImages.size(), 2);
    // PNG loses nothing, so the picture must match exactly. It is converted first because images
    // of different formats don't compare as equal.
    EXPECT_EQ(shown.resultantImages[0].full().oriented().convertToFormat(QImage::Format_RGB32), first);
    EXPECT_EQ(shown.resultantImages[1].pixelSize(), QSize(160, 160));
    ASSERT_TRUE(runUntil([&] { return alert() != nullptr; }, 20000)) << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    EXPECT_EQ(alert()->title(), "Picture Not Kept");
    EXPECT_TRUE(alert()->message().contains("These 2 pictures are shown")) << alert()->message().toStdString();
    // The path is cleaned and escaped, so that a doubled slash or a dot in it can't decide the
    // match. What stands between the data root and Library is left open.
    EXPECT_TRUE(alert()->message().contains(QRegularExpression(QRegularExpression::escape(QDir::cleanPath(dataRoot())) + "/\\S*/Library/Downloads[/:]")))
        << "where: " << alert()->message().toStdString();
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("OK")));
    ASSERT_TRUE(runUntil([&] { return top() == &shown; }));
    waitUntilQuiet();
    EXPECT_EQ(top(), &shown) << "no dialog offers to send it again";
    // The service has already done its work for this batch, so a failure to store the reply must
    // not lead to a second request.
    EXPECT_EQ(recordsAt(kUpscalePath).size(), 1) << "paid once";
    // The results live in memory here, so even the folder that normally holds them has to be free
    // of files.
    EXPECT_TRUE(batchFiles().isEmpty()) << batchFiles().join(", ").toStdString();

    // Before anything is sent: the pictures cannot be packed, and the screen says why.
    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    {
        // At 64 bytes not even a tiny JPEG can be written, so this batch fails while it is being
        // packed.
        FileSizeLimit full(64);
        batch.didPickImages(two);
        ASSERT_TRUE(runUntil([&] { return alert() != nullptr; }, 20000)) << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    }
    EXPECT_EQ(alert()->title(), "Pictures Not Sent");
    EXPECT_TRUE(alert()->message().contains(QRegularExpression(QRegularExpression::escape(QDir::cleanPath(dataRoot())) + "/\\S*/Library/")))
        << alert()->message().toStdString();
    EXPECT_TRUE(alert()->message().contains("Nothing was sent")) << alert()->message().toStdString();
    // Still the single request of the first part: the second batch stopped before the upload.
    EXPECT_EQ(recordsAt(kUpscalePath).size(), 1);
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("OK")));
    EXPECT_TRUE(batchFiles().isEmpty()) << batchFiles().join(", ").toStdString();
}

// A reply that outgrows the room its disk left, and then the memory that took over from the disk,
// is lost to the disk: the screen says so and where, one console line says why, and it is not a
// hiccup of the service's nor sent again by itself.
TEST_F(BatchUpscaleTest, AReplyPastBothItsDiskAndTheMemoryInItsPlaceIsSaidAsTheDisks)
{
    BatchUpscaleViewController& batch = openScreen();
    QStringList lines;
    // Collects the console lines for the count below. The previous sink is kept so that it can be
    // put back.
    const Diagnostics::Sink previousSink = Diagnostics::setSink([&](const QString& line) { lines << line; });
    const qint64 previousCap = HttpSession::shared()->maxReplyBytes(HttpTaskKind::Upload);
    // What memory takes in place of a full disk, made small here: the program's is 256 MiB.
    HttpSession::shared()->setMaxReplyBytes(HttpTaskKind::Upload, 96 * 1024);
    server().enqueue(kUpscalePath, zipReply({{"1.png", png(noise(160, 1))}, {"2.png", png(noise(160, 2))}}));
    {
        // The reply holds about 150 KiB of noise. It passes the disk's 32 KiB first and then the
        // 96 KiB set for memory, whereas in the test before the memory's larger limit let it
        // through.
        FileSizeLimit full(32 * 1024);
        ASSERT_TRUE(full.isActive());
        batch.didPickImages({Image(photo(Qt::red, 16)), Image(photo(Qt::green, 16))});
        // Three outcomes end the wait, the two wrong ones included, so that a wrong one is
        // reported with its screens and console lines instead of as a timeout.
        ASSERT_TRUE(runUntil([&] { return results() != nullptr || alert() != nullptr || dialogOnTop() != nullptr; }, 30000))
            << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    }
    HttpSession::shared()->setMaxReplyBytes(HttpTaskKind::Upload, previousCap);
    // The cap and the sink go back before the outcome is checked, because a failing ASSERT returns
    // at once and the sink refers to a list that ends with this test.
    Diagnostics::setSink(previousSink);

    ASSERT_TRUE(alert()) << "not a hiccup: " << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString()
                         << ", dialog " << int(batch.shownDialogType().value_or(DialogType::Custom)) << "\n"
                         << lines.join("\n").toStdString();
    EXPECT_EQ(alert()->title(), "Pictures Not Received");
    EXPECT_TRUE(alert()->message().contains(QRegularExpression(QRegularExpression::escape(QDir::cleanPath(dataRoot())) + "/\\S*/Library/Downloads[/:]")))
        << "where: " << alert()->message().toStdString();
    // Exactly one line: none would leave the cause unknown, and more would mean that the same loss
    // was reported by several places.
    EXPECT_EQ(lines.filter("could not be received").size(), 1) << lines.join("\n").toStdString();
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("OK")));
    ASSERT_TRUE(runUntil([&] { return top() == &batch; }));
    waitUntilQuiet();
    EXPECT_EQ(top(), &batch);
    // Counted after the quiet wait, so that a request repeated automatically would have had time
    // to arrive.
    EXPECT_EQ(recordsAt(kUpscalePath).size(), 1) << "sent once";
    EXPECT_TRUE(batchFiles().isEmpty()) << batchFiles().join(", ").toStdString();
}

TEST_F(BatchUpscaleTest, AReplyOfMorePixelsThanFitInMemoryTogetherOpens)
{
    BatchUpscaleViewController& batch = openScreen();
    // Three pictures of 10000 x 10000 pixels (small files, a single colour each): 300 megapixels,
    // 1.2 GB if they were all decoded at once.
    QImage huge(10000, 10000, QImage::Format_Grayscale8);
    // A single grey compresses to very little, so the reply is small to send and becomes large
    // when decoded.
    huge.fill(0x80);
    const QByteArray big = png(huge);
    // Frees the 100 MB of the source, one byte for each of 100 million pixels, before the batch
    // begins to need memory itself.
    huge = QImage();
    server().enqueue(kUpscalePath, zipReply({{"a.png", big}, {"b.png", big}, {"c.png", big}}));
    // One picture goes up and three come back: the results follow what the archive holds and not
    // how many pictures were picked.
    batch.didPickImages({Image(photo(Qt::red))});
    // Some 25 s of work for one core: the bound only ends a hang, well past that on a loaded machine.
    ASSERT_TRUE(runUntil([&] { return results() != nullptr; }, 480'000)) << KitDriver::controllerStack(&scope.window()).join(" > ").toStdString();
    BatchUpscaleResultsViewController& shown = *results();
    ASSERT_EQ(shown.resultantImages.size(), 3);
    for (const UpscaledPicture& picture : shown.resultantImages) {
        // The full size has to be known without the picture being kept decoded. At four bytes a
        // pixel each one would take 400 MB.
        EXPECT_EQ(picture.pixelSize(), QSize(10000, 10000));
        EXPECT_EQ(picture.thumbnail().pixelSize(), QSize(UpscaledPicture::kThumbnailSide, UpscaledPicture::kThumbnailSide));
    }
}
