// The fill road from the tools tab with the real screens of generative fill: the tool opens its
// sample home, a sample is downloaded from the stand-in's asset host, and the fill screen opens
// with that picture.
#include "tests/features/roads/onboarding/tools/ToolsFixture.h"

#include "features/roads/inpainting/fill/FillScreens.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"
#include "features/roads/inpainting/home/HomeScreens.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintScreens.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/face/batch/BatchUpscaleScreens.h"
#include "features/roads/face/batch/BatchUpscaleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/remix/input/RemixInputScreens.h"
#include "platform/kit/views/ImageView.h"
#include "ui/samples/ImageCollectionViewCell.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class ToolsRoadTest : public ToolsFixture {
protected:
    void SetUp() override
    {
        // The base puts fakes under the editors' identifiers. The real screens are registered
        // after it, since the casts in the tests need the real controllers.
        ToolsFixture::SetUp();
        registerGenerativeFillHomeScreens();
        registerFillScreens();
        registerOutpaintScreens();
    }

    // Opens the tool of that row, waits for the first sample of its home and taps it; true once
    // a screen other than the home is on top.
    bool openFirstSample(int row, QString& original)
    {
        ToolsViewController* tools = toolsTab();
        if (!tools || !KitDriver::tapItem(tools->toolsTableView(), IndexPath::forItem(row))) return false;
        scope.advance(1.0);
        auto* home = qobject_cast<GenerativeFillHomeViewController*>(homeNavigation->topViewController());
        if (!home) return false;
        // Reported without stopping: a wrong title fails the test, but the road is still followed
        // to its end.
        EXPECT_EQ(home->headerTitle, tools->tools().at(row).feature_name.value_or(QString()));
        CollectionView* grid = home->collectionView();
        // Set by the assignment inside the loop's condition; it stays null for cells of another
        // kind.
        ImageCollectionViewCell* sample = nullptr;
        const bool found = runUntil([&] {
            // Pending events and a layout pass come before each look, because the grid's cells may
            // appear only after them.
            QCoreApplication::processEvents();
            grid->layoutIfNeeded();
            for (CollectionViewCell* cell : grid->visibleCells())
                if ((sample = qobject_cast<ImageCollectionViewCell*>(cell))) return true;
            return false;
        }, 20'000);
        if (!found || !sample->asset()) return false;
        // Read before the tap, as the tap leads away from the home and its cells.
        original = sample->asset()->assetOriginal.value_or(QString());
        if (!KitDriver::tap(sample->dottedImageView())) return false;
        // The picture comes over a real request, so the wait polls and moves the scope on by 0.1
        // each time until the home is no longer on top.
        return runUntil([&] {
            scope.advance(0.1);
            return homeNavigation->topViewController() != home;
        }, 20'000);
    }

    // Compares whole paths: an original of samples/2.png matches only a request for
    // /assets/samples/2.png.
    bool downloaded(const QString& path)
    {
        for (const auto& record : server.records())
            if (record.path == "/assets/" + path) return true;
        return false;
    }
};

} // namespace

TEST_F(ToolsRoadTest, TheFillAndOutpaintToolsOpenTheirSampleHomeAndASampleOpensTheirEditorWithThatPicture)
{
    fetch();
    showTabs();
    tabs->setSelectedIndex(1);
    QCoreApplication::processEvents();
    ASSERT_NE(toolsTab(), nullptr);
    const QList<Tool> catalogue = toolsTab()->tools();
    ASSERT_GE(catalogue.size(), 2);
    // The calls below go by row, so the rows are pinned to ids first: row 0 is the fill tool, row
    // 1 the outpaint tool.
    ASSERT_EQ(catalogue.at(0).feature_id, 1);
    ASSERT_EQ(catalogue.at(1).feature_id, 3);

    QString original;
    ASSERT_TRUE(openFirstSample(0, original)) << KitDriver::failureReason().toStdString();
    auto* fill = qobject_cast<GenerativeFillViewController*>(homeNavigation->topViewController());
    ASSERT_NE(fill, nullptr);
    // Here the picture is optional, so its presence is checked before its content; the outpaint
    // screen holds a plain one.
    ASSERT_TRUE(fill->inputImage);
    EXPECT_FALSE(fill->inputImage->isNull());
    EXPECT_TRUE(downloaded(original)) << original.toStdString();

    // Takes off the editor and the sample home together, so that the tools table is on top for the
    // next row.
    homeNavigation->popToRootViewController(false);
    scope.advance(1.0);
    ASSERT_TRUE(openFirstSample(1, original)) << KitDriver::failureReason().toStdString();
    auto* outpaint = qobject_cast<OutpaintViewController*>(homeNavigation->topViewController());
    ASSERT_NE(outpaint, nullptr);
    EXPECT_FALSE(outpaint->inputImage.isNull());
    // The second call has overwritten the path, so this checks the outpaint sample's request.
    EXPECT_TRUE(downloaded(original)) << original.toStdString();
}

TEST_F(ToolsRoadTest, TheRemixAndBatchUpscaleToolsOpenTheirOwnScreens)
{
    fetch();
    showTabs();
    // Registered once the tab bar stands, which would otherwise take the remix home for a tab.
    registerRemixInputScreens();
    registerBatchUpscaleScreens();
    tabs->setSelectedIndex(1);
    QCoreApplication::processEvents();
    const QList<Tool> catalogue = toolsTab()->tools();
    for (int row = 0; row < catalogue.size(); ++row) {
        // A tool without an id counts as 0 and is passed over, like every id but 4 and 5. Rows are
        // found by id, so their order in the catalogue does not matter.
        const qint64 id = catalogue.at(row).feature_id.value_or(0);
        if (id != 4 && id != 5) continue;
        SCOPED_TRACE(id);
        ASSERT_TRUE(KitDriver::tapItem(toolsTab()->toolsTableView(), IndexPath::forItem(row)));
        scope.advance(1.0);
        ViewController* top = homeNavigation->topViewController();
        if (id == 4) EXPECT_NE(qobject_cast<ImageRemixBaseViewController*>(top), nullptr);
        else EXPECT_NE(qobject_cast<BatchUpscaleViewController*>(top), nullptr);
        // The tab bar must be back on top before the next row is tapped.
        homeNavigation->popToRootViewController(false);
        scope.advance(1.0);
    }
}
