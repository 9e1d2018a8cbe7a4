/*
 * Follows pictures through the lab from picker to crop to mask, and checks where the requested
 * output type ends the flow and what the opener receives. Pictures are fed straight to the picker
 * with localAssetPicked; the tests then wait for a fake step to reach the top and move it on with
 * next or apply. The dataset is delivered only after the lab is dismissed, so the order of waiting
 * matters. Other cases start from an earlier dataset, use a plain picture receiver, lose the
 * receiver midway, or leave while requests are running.
 */
#include "tests/features/roads/sources/photolab/PhotoLabFixture.h"
#include "tests/support/ReplyGate.h"

#include "platform/http/HttpSession.h"
#include "tools/standin/StandinServer.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

using Out = PhotoLabOutputType;

class PhotoLabFlowTest : public PhotoLabFixture {};

// Which pictures a dataset holds, as "original cropped mask" initials, for tables.
QString held(const ImageDataset& d)
{
    QStringList parts;
    if (d.original) parts << "o";
    if (d.cropped) parts << "c";
    if (d.mask) parts << "m";
    // A dataset with an original and a crop but no mask gives "o c".
    return parts.join(' ');
}

} // namespace

// Runs one lab per output type. Only original skips the crop step; a request without a type is
// treated like those that need a crop.
TEST_F(PhotoLabFlowTest, APickedPictureGoesToTheCropStepUnlessTheOriginalIsAsked)
{
    registerSteps();
    struct Case { const char* name; std::optional<Out> type; bool cropOpens; };
    const Case cases[] = {
        {"original", Out::original, false},
        {"cropped", Out::cropped, true},
        {"masked", Out::masked, true},
        {"none", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the records of the previous one are cleared. Resetting
        // crop makes the wait below depend on a newly made step.
        opener->results.clear();
        opener->labGoneWhenFinished.clear();
        requestedSteps.clear();
        crop.reset();
        PhotoLabNavController* nav = open({PhotoLabParent::Remix, std::nullopt, c.type});
        const Image original = picture(Qt::darkCyan);
        nav->picker()->localAssetPicked(original);
        if (c.cropOpens) {
            // The pointer is tested first because it is null until the storyboard makes the step.
            ASSERT_TRUE(runUntil([&] { return crop && nav->topViewController() == crop.get(); }));
            EXPECT_TRUE(*crop->inputImage == original);
            EXPECT_EQ(requestedSteps, QStringList{"CropViewController"});
            EXPECT_TRUE(opener->results.empty()) << "nothing is handed over before the crop";
            // Closes the lab from outside, without a crop, so the next case can present its own.
            opener->dismiss(false);
            ASSERT_TRUE(labGone());
            continue;
        }
        ASSERT_TRUE(labGone());
        ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }));
        EXPECT_TRUE(requestedSteps.isEmpty());
        ASSERT_EQ(opener->results.size(), 1u);
        EXPECT_EQ(held(opener->results[0]), "o");
        EXPECT_TRUE(*opener->results[0].original == original);
        EXPECT_EQ(opener->labGoneWhenFinished, std::vector<bool>{true}) << "after the dismissal";
    }
}

TEST_F(PhotoLabFlowTest, StepsTakeThePictureThroughCropAndMaskAsFarAsAsked)
{
    registerSteps();
    // The three pictures differ in colour, and the original also in size, so one handed over in
    // another's place would be noticed.
    const Image original = picture(Qt::darkGreen);
    const Image cropped = picture(Qt::green, {100, 100});
    const Image painted = picture(Qt::white, {100, 100});

    PhotoLabNavController* nav = open({PhotoLabParent::inPaint, std::nullopt, Out::masked});
    nav->picker()->localAssetPicked(original);
    ASSERT_TRUE(runUntil([&] { return crop && nav->topViewController() == crop.get(); }));
    EXPECT_TRUE(*crop->inputImage == original);
    // The cast picks the delegate base of the lab, the same type the step holds.
    EXPECT_EQ(crop->delegate, static_cast<CropViewControllerDelegate*>(nav));
    EXPECT_EQ(crop->delegate->photoLabParent(), PhotoLabParent::inPaint);
    crop->next(cropped);
    ASSERT_TRUE(runUntil([&] { return mask && nav->topViewController() == mask.get(); }));
    // The mask step must work on the new crop, not on the original picture.
    EXPECT_TRUE(*mask->inputImage == cropped);
    EXPECT_FALSE(mask->maskBitmap.has_value());
    // Picker, crop and mask: each step is pushed on top of the one before.
    EXPECT_EQ(nav->viewControllers().size(), 3);
    mask->apply(painted);
    // A second "Apply" while the lab goes reports nothing more.
    mask->apply(painted);
    ASSERT_TRUE(labGone());
    ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }));
    // Gives a second report, if one were queued, the chance to arrive before the results are
    // counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(opener->results.size(), 1u);
    EXPECT_TRUE(*opener->results[0].original == original);
    EXPECT_TRUE(*opener->results[0].cropped == cropped);
    EXPECT_TRUE(*opener->results[0].mask == painted);

    // Cropped: the crop finishes the lab.
    opener->results.clear();
    nav = open({PhotoLabParent::Remix, std::nullopt, Out::cropped});
    nav->picker()->localAssetPicked(original);
    // At first crop still points to the step of the lab before. Comparing it with the new lab's
    // top screen keeps that old step from ending the wait.
    ASSERT_TRUE(runUntil([&] { return crop && nav->topViewController() == crop.get(); }));
    crop->next(cropped);
    ASSERT_TRUE(labGone());
    ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }));
    EXPECT_EQ(held(opener->results[0]), "o c");
}

// Opens the lab twice on the same earlier dataset, once for each kind of editing, and checks which
// of its pictures each step is given.
TEST_F(PhotoLabFlowTest, EditingOpensAtTheAskedStepAndKeepsWhatItDoesNotReplace)
{
    registerSteps();
    // Original, crop and mask, in that order.
    const ImageDataset earlier{picture(Qt::blue), picture(Qt::cyan, {90, 90}), picture(Qt::black, {90, 90})};

    // Masked: the mask step at once, on the earlier crop and mask, above the picker.
    PhotoLabNavController* nav = open({PhotoLabParent::inPaint, earlier, Out::masked});
    ASSERT_TRUE(runUntil([&] { return mask && nav->topViewController() == mask.get(); }));
    EXPECT_EQ(requestedSteps, QStringList{"MaskingViewController"});
    // The picker lies beneath the step even though the lab opened directly at the mask.
    ASSERT_EQ(nav->viewControllers().size(), 2);
    EXPECT_TRUE(qobject_cast<GalleryViewController*>(nav->viewControllers()[0].get()));
    EXPECT_TRUE(*mask->inputImage == *earlier.cropped);
    EXPECT_TRUE(*mask->maskBitmap == *earlier.mask);
    // Its back button closes the whole lab; the opener hears nothing.
    nav->dismiss(true);
    ASSERT_TRUE(labGone());
    EXPECT_TRUE(opener->results.empty());

    // Cropped: the crop step on the earlier original; the new crop comes back with the rest.
    requestedSteps.clear();
    nav = open({PhotoLabParent::Remix, earlier, Out::cropped});
    ASSERT_TRUE(runUntil([&] { return crop && nav->topViewController() == crop.get(); }));
    EXPECT_TRUE(*crop->inputImage == *earlier.original);
    const Image recropped = picture(Qt::yellow, {80, 80});
    crop->next(recropped);
    ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }));
    EXPECT_TRUE(*opener->results[0].original == *earlier.original);
    EXPECT_TRUE(*opener->results[0].cropped == recropped);
    // The old mask comes back untouched, although it is 90 by 90 and the new crop 80 by 80: the
    // crop step replaces the crop alone.
    EXPECT_TRUE(*opener->results[0].mask == *earlier.mask);
    EXPECT_EQ(requestedSteps, QStringList{"CropViewController"}) << "opened once, not again on each appearance";
}

// With a picking delegate set, pictures go to that delegate and the dataset flow is left out, so
// no step opens and no result is reported.
TEST_F(PhotoLabFlowTest, APlainPickerGetsThePictureAndClosesTheLabItself)
{
    registerSteps();
    // The null receiver is filled in by open, so the opener is both lab delegate and picking
    // delegate here. The empty results at the end therefore show which of the two roles is served.
    PhotoLabNavController* nav = open({PhotoLabParent::inPaint, std::nullopt, std::nullopt, nullptr, opener.get()});
    const Image original = picture(Qt::magenta);
    nav->picker()->localAssetPicked(original);
    // The second call takes the route of a downloaded picture, which must end at the same delegate
    // as a local one.
    nav->galleryDidDownloadImage(original);
    // Checked before any event has run: the picture is handed over within the call.
    ASSERT_EQ(opener->picked.size(), 2u);
    EXPECT_TRUE(opener->picked[0] == original);
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestedSteps.isEmpty());
    EXPECT_EQ(opener->presentedViewController(), nav) << "the lab stays until the opener dismisses it";
    EXPECT_FALSE(nav->outputImageDataset().original.has_value());
    opener->dismiss(true);
    ASSERT_TRUE(labGone());
    EXPECT_TRUE(opener->results.empty());
}

TEST_F(PhotoLabFlowTest, AResultForAnOpenerThatWentIsDropped)
{
    // Created with plain new, so the test decides the exact moment it disappears.
    auto* receiver = new LabOpener;
    PhotoLabNavController* nav = open({PhotoLabParent::Remix, std::nullopt, Out::original, receiver});
    nav->picker()->localAssetPicked(picture(Qt::red));
    // Has to happen before labGone, because that wait runs the events in which the result would be
    // delivered.
    delete receiver;
    ASSERT_TRUE(labGone());
    QCoreApplication::processEvents();
    // The fixture's opener presented the lab but was not its receiver, so it must not get the
    // result instead.
    EXPECT_TRUE(opener->results.empty());
}

// Keeps one search and one picture download open at the server, leaves the lab, and checks that
// only the search has ended.
TEST_F(PhotoLabFlowTest, LeavingTheLabEndsDataRequestsButNotDownloads)
{
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    // Holds back both replies, so neither request can end through an answer while the lab is being
    // closed.
    ReplyGate never;
    server.enqueue("/web-search/search", never.held(standin::Reply::dropped()));
    server.enqueue("/web-pictures/slow.png", never.held(standin::Reply::dropped()));
    std::optional<Result<HttpReply, HttpError>> search;
    bool downloadEnded = false;
    auto session = HttpSession::shared();
    open({PhotoLabParent::Remix, std::nullopt, Out::original});
    // Both callbacks write to local variables by reference, so they must have finished or been
    // cancelled before the test returns.
    session->get(server.webSearchBaseUrl() + "/search?q=cats", {}, [&](Result<HttpReply, HttpError> r) { search = std::move(r); });
    session->download(server.baseUrl() + "/web-pictures/slow.png", {}, [&](Result<HttpReply, HttpError>) { downloadEnded = true; });
    // Both requests must have reached the server before the lab closes; otherwise leaving it would
    // not be tested against running requests.
    ASSERT_TRUE(server.waitForRecords(2, 60'000));

    ASSERT_TRUE(tapBack(*lab)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(labGone());
    // The cancelled search still calls back, with a failure, so the test waits for that and not
    // for silence.
    ASSERT_TRUE(runUntil([&] { return search.has_value(); }, 60'000));
    EXPECT_TRUE(search->isFailure()) << "the search was cancelled";
    EXPECT_FALSE(downloadEnded) << "picture downloads go on";
    // Cancels the remaining download while the variable its callback writes to still exists, and
    // before the server stops.
    session->cancel(allHttpTaskKinds);
    server.stop();
}
