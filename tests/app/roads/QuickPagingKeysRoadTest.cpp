// Arrow keys pressed faster than a page turns, screens animating as they do for a person: every
// press is kept and turned after the turn before it, clamped at either end.
#include "data/records/CNIntro.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"
#include "features/roads/remix/controlnet/ControlnetIntroViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/PageControl.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/home/HomeViewModel.h"

#include <QApplication>

#include <cmath>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Presses of one key, the clock moving on by gap seconds between them (0: all at once), and the
// page the pager comes to rest on.
struct Presses {
    Qt::Key key;
    int times;
    double gap;
    int page;
};

class QuickPagingKeys : public RoadFixture {
protected:
    QuickPagingKeys() { animated = true; }

    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        home = dynamic_cast<TextToImageBaseViewController*>(topMost());
        ASSERT_TRUE(home);
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    void press(const Presses& presses)
    {
        for (int i = 0; i < presses.times; ++i) {
            if (i > 0 && presses.gap > 0) scope->advance(presses.gap);
            QCoreApplication::processEvents();
            ASSERT_TRUE(KitDriver::pressKey(&window(), presses.key));
        }
    }

    // Two seconds of the clock, the event loop turning: every turn has come to rest.
    void settle()
    {
        int turns = 0;
        waitFor([&] { return ++turns > 20; });
    }

    static int pageOf(CollectionView* pager)
    {
        const double width = pager->viewport()->width();
        return width > 0 ? int(std::lround(pager->contentOffset().x() / width)) : -1;
    }

    // Runs the steps on a pager that stands on page 0.
    void expectPages(CollectionView* pager, const QList<Presses>& steps, const std::function<void(int)>& alsoAt = {})
    {
        int n = 0;
        for (const Presses& step : steps) {
            SCOPED_TRACE(::testing::Message() << "step " << ++n << ": " << step.times << " x "
                                              << (step.key == Qt::Key_Right ? "Right" : "Left") << ", " << step.gap << " s apart");
            ASSERT_NO_FATAL_FAILURE(press(step));
            settle();
            EXPECT_EQ(pageOf(pager), step.page);
            EXPECT_DOUBLE_EQ(pager->contentOffset().x(), step.page * double(pager->viewport()->width())) << "at rest on a whole page";
            if (alsoAt) alsoAt(step.page);
        }
    }

    // The gaps: all at once, and in the first and second half of a turn.
    static QList<Presses> stepsOver(int lastPage)
    {
        return {
            {Qt::Key_Right, lastPage, 0, lastPage},
            {Qt::Key_Right, 3, 0.05, lastPage},
            {Qt::Key_Left, 2, 0.12, lastPage - 2},
            {Qt::Key_Left, lastPage + 3, 0.05, 0},
            {Qt::Key_Right, 2, 0.2, 2},
            {Qt::Key_Left, 1, 0, 1},
        };
    }

    TextToImageBaseViewController* home = nullptr;
};

TEST_F(QuickPagingKeys, TheFullScreenPreviewTurnsAPageForEveryPress)
{
    SingleResultCollectionFullScreenImagePreviewViewController* preview = previewOfPlainPictures(6);
    ASSERT_TRUE(preview) << screens().toStdString();
    settle();
    CollectionView* pager = preview->zoomedImagesCollectionComponentView()->zoomedImagesCollectionView();
    ASSERT_EQ(pageOf(pager), 0);
    expectPages(pager, stepsOver(5), [&](int page) {
        EXPECT_EQ(preview->dataProvider.selectedImageIndex, page) << "the strip's tick follows the page";
    });
}

TEST_F(QuickPagingKeys, TheControlModesIntroductionTurnsAPageForEveryPress)
{
    // No screen of the app fills the introduction's cards yet: three of the test's own.
    CNIntro intro;
    QList<CNData> cards;
    for (const char* name : {"Scribble", "Depth", "Pose"}) {
        CNData card;
        card.name = QString::fromLatin1(name);
        card.prompt = QStringLiteral("A lighthouse drawn as %1").arg(card.name.value_or(QString()));
        cards << card;
    }
    intro.data = cards;
    HomeViewModel::shared().ControlNetData = intro;
    auto modes = Storyboard(ControlnetIntroViewController::kStoryboard)
                     .instantiate<ControlnetIntroViewController>(ControlnetIntroViewController::kIdentifier);
    ASSERT_TRUE(modes);
    ASSERT_TRUE(waitFor([&] { return !window().presentationStack().isTransitioning(); }));
    home->present(modes, true);
    ASSERT_TRUE(waitFor([&] { return topMost() == modes.get() && !modes->isBeingPresented(); }, 10'000)) << screens().toStdString();
    settle();
    CollectionView* pager = modes->modeCollectionView();
    ASSERT_EQ(pageOf(pager), 0);
    expectPages(pager, stepsOver(2), [&](int page) { EXPECT_EQ(modes->pageControl()->currentPage(), page); });
}

} // namespace
