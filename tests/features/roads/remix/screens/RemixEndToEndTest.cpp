// The remix road of the program: the remix home, a picture from the Pictures folder through the
// photo lab, a prompt, Generate, the remix request at the stand-in, the picture on the result
// screen, and the download item saving it into the album.
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "tests/features/roads/remix/screens/RemixFixture.h"
#include "ui/controls/GenerateButtonView.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RemixEndToEndTest : public RemixFixture {};

} // namespace

// Each step waits for the screen it needs before touching it, since the screens open and load
// through the event loop. The pointers are filled inside the wait conditions, so they may be used
// once the wait has succeeded.
TEST_F(RemixEndToEndTest, APictureFromThePicturesFolderAndAPromptBecomeARemixThatIsSaved)
{
    const QString pictures = PhotoLibrary::shared().rootPath();
    // This is the one picture the test writes, which is why item 0 of the picker's grid can be
    // tapped below without searching for it.
    PictureFiles::write(pictures + "/castle.jpg", PictureFiles::jpeg(PictureFiles::marked({400, 300})),
                        QDateTime::currentDateTime().addDays(-1));
    ImageRemixBaseViewController& home = showHome();
    IRSingleViewController* form = home.remixInput();
    ASSERT_TRUE(form);
    // Generate is off while the form has neither picture nor prompt; it is checked again once both
    // are in.
    EXPECT_FALSE(form->isGenerateEnabled());
    shoot("remix_home", "Image Remix");

    ASSERT_TRUE(KitDriver::tap(form->imageImportView()->uploadBtn())) << KitDriver::failureReason().toStdString();
    PhotoLabNavController* lab = nullptr;
    ASSERT_TRUE(runUntil([&] {
        lab = qobject_cast<PhotoLabNavController*>(form->presentedViewController());
        // Being presented is not enough: the tap on the library button waits until the
        // presentation has ended.
        return lab && !lab->isBeingPresented();
    }));
    EXPECT_EQ(lab->photoLabParent(), PhotoLabParent::Remix);
    ASSERT_TRUE(KitDriver::tap(KitDriver::find<Button>(lab->view(), "libraryButton")));
    PhotoPickerViewController* picker = nullptr;
    ASSERT_TRUE(runUntil([&] {
        picker = qobject_cast<PhotoPickerViewController*>(KitDriver::topMost(&scope.window()));
        // The grid is usable after the picker has both finished loading and finished appearing, so
        // both are awaited before item 0 is tapped.
        return picker && !picker->isLoading() && !picker->isBeingPresented();
    }));
    picker->photoGrid()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0)));
    CropViewController* crop = nullptr;
    ASSERT_TRUE(runUntil([&] { return (crop = dynamic_cast<CropViewController*>(KitDriver::topMost(&scope.window()))); }, 20'000))
        << "the picked picture opens the crop step";
    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();
    // Waits for the cropped picture to reach the view model and for the photo lab to close, as the
    // prompt is typed into the form beneath it. The next wait is separate because the import view
    // may show the picture later.
    ASSERT_TRUE(runUntil([&] { return form->viewModel.image().has_value() && !form->presentedViewController(); }, 20'000));
    ASSERT_TRUE(runUntil([&] { return form->imageImportView()->image().has_value(); }));

    const QString prompt = QStringLiteral("a castle drawn in ink");
    ASSERT_TRUE(KitDriver::typeText(form->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(form->isGenerateEnabled());
    shoot("remix_home_ready", "Image Remix");
    // Gives null if the tap fails, no screen is pushed or the picture does not arrive, so it has
    // to be asserted before the result is used.
    IRResultViewController* result = generate(*form);
    ASSERT_TRUE(result) << "the result screen stands under its identifier and shows the picture";

    // Filtered by the remix path, so other traffic at the same service, such as catalogue
    // pictures, does not disturb the count of one.
    const QList<standin::Record> sent = remixRequests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].field("prompt"), prompt);
    EXPECT_EQ(sent[0].field("control"), "scribble") << "the remote default mode";
    EXPECT_EQ(sent[0].field("strength"), "70");
    // The same id has to appear in the form field and in the header.
    EXPECT_EQ(sent[0].field("style_id"), "201") << "the service id of the remote default model";
    EXPECT_EQ(sent[0].header("style-id"), "201");
    EXPECT_EQ(result->bottomVC().viewModel.prompt(), prompt) << "the bottom form holds the job";
    shoot("remix_result", "Result");

    QWidget* download = KitDriver::findWidget(navigation->view(), QStringLiteral("downloadItem"));
    ASSERT_TRUE(KitDriver::tap(download)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SaveViewController*>(navigation->topViewController()); }));
    // No save button is tapped: the save screen starts by itself after this delay.
    scope.advance(SaveViewController::kAutoSaveDelay);
    int saveTaps = 0;
    QStringList saveTouchPoints;
    // One save logs two events: its own Image_Remix_Save and a general Save that names the screen
    // in touch_Point. A Save without that key adds an empty string, so the list comparison below
    // would still fail.
    for (const SdkLogEntry& entry : sdk.log().entries("analytics.logEvent")) {
        const QString name = entry.text("name").value_or(QString());
        if (name == "Image_Remix_Save") ++saveTaps;
        if (name == "Save" && entry.arguments.contains("parameters"))
            saveTouchPoints << QString::fromStdString(entry.arguments["parameters"].value("touch_Point", std::string()));
    }
    EXPECT_EQ(saveTaps, 1);
    EXPECT_EQ(saveTouchPoints, QStringList{"Image_remix_result_screen"});
    const QDir album(pictures + "/Ornivel");
    // The file may land after the events were logged, so the album is polled for up to 30 seconds;
    // the folder itself need not exist before the first save.
    ASSERT_TRUE(runUntil([&] { return album.exists() && !album.entryList(QDir::Files).isEmpty(); }, 30'000))
        << "the picture was saved into " << album.path().toStdString();
}
