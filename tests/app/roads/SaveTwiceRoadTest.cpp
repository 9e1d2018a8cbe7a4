// Every control that saves a result into the photo library, pressed twice back to back as a
// double-click does, before the first save has ended: the pictures are written once.
#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/SaveImagePathViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <QDirIterator>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class SaveTwiceRoad;

struct SaveControl {
    const char* name;
    // Walks from the home to the control; null (with a failure) when the road breaks off.
    QWidget* (*reach)(SaveTwiceRoad&);
    int written; // pictures one press writes
};

void PrintTo(const SaveControl& control, std::ostream* out) { *out << control.name; }

class SaveTwiceRoad : public RoadFixture, public ::testing::WithParamInterface<SaveControl> {
public:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    static QWidget* resultDownloadItem(SaveTwiceRoad& f)
    {
        if (!f.generateFromHome(QStringLiteral("a lighthouse in a winter storm"))) return nullptr;
        return KitDriver::findWidget(&f.window(), QStringLiteral("downloadItem"));
    }
    static BulkSaveActionViewController* bulkSheet(SaveTwiceRoad& f)
    {
        return f.generateFromHome(QStringLiteral("a lighthouse in a winter storm")) ? f.openBulkSave() : nullptr;
    }
    static QWidget* bulkSheetImage(SaveTwiceRoad& f)
    {
        BulkSaveActionViewController* sheet = bulkSheet(f);
        return sheet ? sheet->downloadImageButton() : nullptr;
    }
    static QWidget* folderSheetDownload(SaveTwiceRoad& f)
    {
        StandardDefaults::shared().setAskWhenDownloading(true);
        BulkSaveActionViewController* sheet = bulkSheet(f);
        if (!sheet || !KitDriver::tap(sheet->downloadCollectionButton())) return nullptr;
        auto* folder = f.waitForScreen<SaveImagePathViewController>();
        return folder ? folder->downloadButton() : nullptr;
    }
    static QWidget* singleResultSave(SaveTwiceRoad& f)
    {
        if (!f.openTool(1) || !f.openFirstSample(QStringLiteral("save_twice_fill_home"))) return nullptr;
        auto* fill = f.waitForScreen<GenerativeFillViewController>();
        if (!fill) return nullptr;
        ZoomableMaskView* mask = fill->zoomingMaskView();
        if (!f.waitFor([&] { return mask->imageRect().width() > 10; })) return nullptr;
        const QRectF shown = mask->imageRect();
        if (!KitDriver::drag(mask, {shown.left() + shown.width() * 0.3, shown.center().y()},
                             {shown.left() + shown.width() * 0.7, shown.center().y()}))
            return nullptr;
        PhotoEditorViewController& panel = fill->photoEditorVC();
        if (!KitDriver::tap(panel.textViewButton()) || !f.waitFor([&] { return fill->hasPromptViewController(); })) return nullptr;
        PromptViewController& sheet = fill->promptViewController();
        if (!f.waitFor([&] { return sheet.appearanceState() == ViewController::AppearanceState::Appeared; }) ||
            !KitDriver::typeText(sheet.promptCustomTextView()->promptTextView(), QStringLiteral("a red kite")) ||
            !KitDriver::tap(sheet.doneButton()) || !f.waitFor([&] { return !fill->presentedViewController(); }) ||
            !KitDriver::tap(panel.generateButton()))
            return nullptr;
        auto* result = f.waitForScreen<SingleImageResultViewController>();
        if (!result || !f.waitFor([&] { return result->currentlySelectedImage.has_value(); })) return nullptr;
        return result->saveButtonView();
    }

    // The pictures in the library, in any album; a write still on its way is not one.
    static int picturesInLibrary()
    {
        int count = 0;
        QDirIterator it(qEnvironmentVariable("XDG_PICTURES_DIR"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) count += PhotoLibrary::isUnfinishedSaveName(QFileInfo(it.next()).fileName()) ? 0 : 1;
        return count;
    }
    // Two seconds of the app's clock, so that a save screen's delayed save would have started,
    // and every write started has ended.
    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            int turns = 0;
            waitFor([&] { return ++turns > 20; });
            PhotoLibrary::shared().waitForIdle();
        }
    }
};

TEST_P(SaveTwiceRoad, ASecondPressBeforeTheSaveEndsWritesNothingMore)
{
    QWidget* control = GetParam().reach(*this);
    ASSERT_TRUE(control) << KitDriver::failureReason().toStdString() << " on " << screens().toStdString();
    ASSERT_TRUE(KitDriver::isTappable(control)) << KitDriver::failureReason().toStdString();
    // As in the window: the screens slide, so the second click, which lands where the first did,
    // comes while the first one's screen or sheet is still on its way.
    Animation::setEnabled(true);
    const QPointF at = control->mapTo(&window(), QRectF(control->rect()).center());
    ASSERT_TRUE(KitDriver::tapAt(&window(), at));
    scope->advance(0.02);
    ASSERT_TRUE(KitDriver::tapAt(&window(), at));
    ASSERT_TRUE(waitFor([&] { return picturesInLibrary() >= GetParam().written; })) << screens().toStdString();
    settle();
    EXPECT_EQ(picturesInLibrary(), GetParam().written);
}

const SaveControl kSaveControls[] = {
    {"ResultDownloadItem", &SaveTwiceRoad::resultDownloadItem, 1},
    {"BulkSheetImage", &SaveTwiceRoad::bulkSheetImage, 1},
    {"FolderSheetDownload", &SaveTwiceRoad::folderSheetDownload, 1},
    {"SingleResultSave", &SaveTwiceRoad::singleResultSave, 1},
};

INSTANTIATE_TEST_SUITE_P(SaveControls, SaveTwiceRoad, ::testing::ValuesIn(kSaveControls),
                         [](const ::testing::TestParamInfo<SaveControl>& info) { return std::string(info.param.name); });

} // namespace
