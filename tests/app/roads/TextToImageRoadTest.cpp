// Text to image as a returning user walks it: a prompt, a model and a style from their pickers,
// an aspect ratio, the advanced sheet's negative prompt and seed, Generate, the result, and the
// picture saved into the album one at a time and in bulk.
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/ModelStyleSelectionBaseViewController.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "data/storage/LocalStorageFactory.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/TabbedHorizontalCollectionView.h"

#include <QDir>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Drives the app through its own widgets and reads the outcome from two places: the request the
// service received and the files in the album folder. Setup leaves the home screen and its input
// in two fields that the test uses throughout. The test is one unbroken walk, so each step needs
// the screen the step before it left on top, and steps that change the screen are followed by a
// wait for it. The two saves share one album, so its file count runs on from the first save to the
// second.
QStringList albumFiles()
{
    // The folder is read afresh on each call, so the function can be polled inside a wait. A
    // folder that does not exist yet gives an empty list, which simply counts as no pictures.
    return QDir(qEnvironmentVariable("XDG_PICTURES_DIR") + QStringLiteral("/Ornivel")).entryList(QDir::Files);
}

QString describe(const standin::Record& record)
{
    QStringList fields;
    for (const auto& part : record.parts) fields << part.name + "=" + (part.fileName.isEmpty() ? part.text().left(60) : "<file>");
    return record.path + " " + fields.join(", ");
}

class TextToImageRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // A fatal assertion inside a helper only leaves that helper. The wrapper makes it end the
        // setup too, before the cast below looks at a screen that never came.
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        home = dynamic_cast<TextToImageBaseViewController*>(topMost());
        ASSERT_TRUE(home);
        input = home->ttiSingleViewController();
        ASSERT_TRUE(input);
    }

    // Compares with the very home found in setup, so any screen lying over it, or another instance
    // of the same type, does not count as home.
    bool onHome() { return topMost() == home; }

    // The pickers open on their popular entries; every entry is under All.
    void pickThirdOfAll(ModelStyleSelectionBaseViewController* picker, const QString& screenshotName)
    {
        // The check for null sits here so that callers can pass the outcome of their wait for the
        // picker straight in.
        ASSERT_TRUE(picker) << screens().toStdString();
        screenshot(screenshotName);
        ASSERT_TRUE(KitDriver::tapItem(picker->tabsCollectionComponentView()->tabsCollectionView(), IndexPath::forItem(0)))
            << KitDriver::failureReason().toStdString();
        // Index 2 is the third entry, so the list must hold at least three before the tap below.
        ASSERT_TRUE(waitFor([&] { return picker->itemsCollectionView()->numberOfItems(0) > 2; }));
        ASSERT_TRUE(KitDriver::tapItem(picker->itemsCollectionView(), IndexPath::forItem(2))) << KitDriver::failureReason().toStdString();
        // No button closes the picker: the tap on an entry has to bring the home back by itself,
        // and the next step taps controls there.
        ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();
    }

    // Both pointers are borrowed from the running app and are not null in a test body, since a
    // fatal failure in setup keeps the body from running.
    TextToImageBaseViewController* home = nullptr;
    TTISingleViewController* input = nullptr;
};

TEST_F(TextToImageRoad, EverySettingReachesTheServiceAndThePictureIsSavedOneByOneAndInBulk)
{
    screenshot("tti_home");
    const QString prompt = QStringLiteral("a lighthouse in a winter storm");
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();

    // A model and a style from their pickers.
    const QString modelBefore = input->modelStyleView()->modelName();
    ASSERT_TRUE(KitDriver::tap(input->modelStyleView()->modelView())) << KitDriver::failureReason().toStdString();
    ASSERT_NO_FATAL_FAILURE(pickThirdOfAll(waitForScreen<SearchableModelSelectionViewController>(), "tti_model_picker"));
    // Read from the home's input and not from the picker, so the check shows that the choice was
    // carried back.
    const QString model = input->modelStyleView()->modelName();
    EXPECT_NE(model, modelBefore);

    const QString styleBefore = input->modelStyleView()->styleName();
    ASSERT_TRUE(KitDriver::tap(input->modelStyleView()->styleView())) << KitDriver::failureReason().toStdString();
    ASSERT_NO_FATAL_FAILURE(pickThirdOfAll(waitForScreen<SearchableStyleSelectionViewController>(), "tti_style_picker"));
    EXPECT_NE(input->modelStyleView()->styleName(), styleBefore);

    // The second aspect ratio of the strip.
    ASSERT_TRUE(KitDriver::tapItem(input->aspectRatioView()->aspectCollectionView(), IndexPath::forItem(1)))
        << KitDriver::failureReason().toStdString();

    // The advanced sheet: a negative prompt and a fixed seed.
    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    auto* advanced = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(advanced) << screens().toStdString();
    const QString negative = QStringLiteral("fog");
    ASSERT_TRUE(KitDriver::typeText(advanced->negativePromptView(), QStringLiteral("textView"), negative))
        << KitDriver::failureReason().toStdString();
    // The digits typed here must arrive unchanged in the request's seed field, which is compared
    // exactly further down.
    ASSERT_TRUE(KitDriver::typeText(advanced->seedView()->seedTextField(), QStringLiteral("4242")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(KitDriver::tap(advanced->seedView()->checkBoxFixed())) << KitDriver::failureReason().toStdString();
    screenshot("tti_advanced_settings");
    // The full sheet applies as it goes; a swipe down closes it.
    ASSERT_TRUE(KitDriver::dragGrabber(&window(), 700)) << KitDriver::failureReason().toStdString();
    // The generate button belongs to the home, so the sheet has to be gone before it is tapped.
    ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();
    screenshot("tti_home_with_settings");

    // Generate, and the result.
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<TTIResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    // Waits for both: the one picture has arrived, and nothing lies over the result whose download
    // item is tapped next.
    ASSERT_TRUE(waitFor([&] { return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result; }))
        << screens().toStdString();
    screenshot("tti_result");

    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/generations"));
    // Fatal, because the lines below read through this record.
    ASSERT_TRUE(sent);
    // The style's texts follow the prompt as they stand, each with its own separator.
    EXPECT_TRUE(sent->field("prompt").startsWith(prompt + QStringLiteral(", "))) << describe(*sent).toStdString();
    // The prompt has 30 characters and the separator 2, so the field must be longer than 32: at
    // least one character of the style's text follows the separator.
    EXPECT_GT(sent->field("prompt").size(), prompt.size() + 2) << describe(*sent).toStdString();
    // Entry 1 is the same index that was tapped in the strip, so the expected ratio follows the
    // app's own list and is not written out here.
    EXPECT_EQ(sent->field("aspect_ratio"), input->aspectRatioView()->entries().value(1).ratio) << describe(*sent).toStdString();
    // Only containment is asked, so other text may stand around the typed word. The seed below
    // must match whole.
    EXPECT_TRUE(sent->field("negative_prompt").contains(negative)) << describe(*sent).toStdString();
    EXPECT_EQ(sent->field("seed"), QStringLiteral("4242")) << describe(*sent).toStdString();
    EXPECT_EQ(sent->header("bearer"), QStringLiteral("standin-token"));
    EXPECT_EQ(LocalStorageFactory::shared().getPrompts(prompt).size(), 1) << "the prompt is kept in the history";

    // Saved one at a time through the save screen.
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("downloadItem"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitForScreen<SaveViewController>()) << screens().toStdString();
    // Nothing is pressed on the save screen: reaching it is enough for the first file to appear.
    ASSERT_TRUE(waitFor([&] { return albumFiles().size() == 1; })) << albumFiles().join(", ").toStdString();
    screenshot("tti_saved");
    // Looked up again after the save, which also proves that the save screen is still on top and
    // has not closed itself.
    auto* save = dynamic_cast<SaveViewController*>(topMost());
    ASSERT_TRUE(save);
    // Searched from the window, so the button is found even if it lies outside the save screen's
    // own view.
    ASSERT_TRUE(KitDriver::tap(save->view()->window(), QStringLiteral("backButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();

    // And in bulk: a long press on the same item, the introduction once, then the collection.
    auto* bulk = openBulkSave(QStringLiteral("tti_bulk_save_intro"));
    ASSERT_TRUE(bulk) << screens().toStdString();
    screenshot("tti_bulk_save");
    EXPECT_FALSE(bulk->downloadAllButton()->isEnabled()) << "one collection: nothing more to save all of";
    ASSERT_TRUE(KitDriver::tap(bulk->view(), QStringLiteral("downloadCollectionButton"))) << KitDriver::failureReason().toStdString();
    // The file of the first save is still there, so the count goes from 1 to 2: saving the same
    // picture again adds a file and does not replace the earlier one.
    ASSERT_TRUE(waitFor([&] { return albumFiles().size() == 2; })) << albumFiles().join(", ").toStdString();
}

} // namespace
