// What a screen reader hears as things come without the focus moving: photo to prompt's prompt as
// it comes, and the full-screen preview's page as it turns.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
#include "features/blocks/prompt/photo_to_prompt/PGProgressBar.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Button.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/app/screen_reader/SpeechLog.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ScreenReaderTree.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <gtest/gtest.h>

#include <QApplication>


using namespace ornivel;
using namespace ornivel::test;

namespace {

// Starts the app with its window active and one picture in the photo library. The library is
// filled before a picker is opened, so the picker's grid has a first item to tap.
class ArrivalSpeech : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        window().activateWindow();
        // Tells Qt directly that the window is active, without waiting for the window system to
        // agree.
        QApplication::setActiveWindow(&window());
        PictureFiles::write(PhotoLibrary::shared().rootPath() + "/beach.jpg",
                            PictureFiles::jpeg(PictureFiles::marked({300, 200}, QColor(30, 140, 200))));
    }
};

TEST_F(ArrivalSpeech, TheArrivingPromptIsReadAsANotice)
{
    // With accessibility off the log could stay empty whatever the app did, so the test stops here
    // rather than blame the prompt.
    ASSERT_TRUE(QAccessible::isActive());
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home);
    ASSERT_TRUE(KitDriver::tap(home->ttiSingleViewController()->promptView()->generatePromptBtn())) << KitDriver::failureReason().toStdString();
    ViewController* terms = nullptr;
    // Being a different screen is not enough: the button is looked for as well, so the wait
    // doesn't end on some other screen on the way.
    ASSERT_TRUE(waitFor([&] { return (terms = topMost()) != home && KitDriver::findWidget(terms->view(), "acceptBtn"); }))
        << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(terms->view(), QStringLiteral("acceptBtn"))) << KitDriver::failureReason().toStdString();
    auto* generator = waitForScreen<GeneratePromptViewController>();
    ASSERT_TRUE(generator) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(generator->imageSelectView())) << KitDriver::failureReason().toStdString();
    // The button may exist before it can be tapped, so the wait is for a tappable one and not just
    // for its presence.
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    // Loading may be over while the grid is still empty, so both are asked for.
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) > 0; }))
        << screens().toStdString();
    // The tap needs the first item to have its place in the grid, which the layout gives it.
    picker->photoGrid()->layoutIfNeeded();

    // The log starts only now, so that what the earlier screens said is not counted.
    SpeechLog speech;
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    PGProcessingViewController* processing = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The processing screen is fetched anew on each turn, as it may be null until the picked
        // photo is taken up.
        processing = generator->processingScreen();
        return processing && processing->useBtn()->isVisible() && processing->prompt && !processing->prompt->isEmpty();
    })) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return !speech.notices().isEmpty(); })) << "nothing was read as the prompt came";
    // Exactly one notice with the whole prompt, not one for each part that arrives. simplified
    // trims the ends and turns each run of white space into one space, so "a  red\nboat" is
    // expected as "a red boat".
    EXPECT_EQ(speech.notices(), QStringList{processing->prompt->simplified()});
    // The photo it was written from is a picture told of by name, and the heading no longer says
    // that the prompt is on its way.
    QAccessibleInterface* photo = QAccessible::queryAccessibleInterface(KitDriver::findWidget(processing->view(), "imageView"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->role(), QAccessible::Graphic);
    // The wording is left open; an empty name would leave the listener with a picture and no word
    // of what it is.
    EXPECT_FALSE(photo->text(QAccessible::Name).isEmpty());
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(KitDriver::findWidget(processing->view(), "titleLabel"));
    ASSERT_TRUE(heading);
    EXPECT_NE(heading->text(QAccessible::Name), QStringLiteral("Generating Prompt.."));

    // Its bar reads how far it went, and offers nothing to do: a bar is not moved.
    const ScreenReaderTree tree = ScreenReaderTree::read(&window());
    // A tree that couldn't be read is told apart here from one in which the bar is missing.
    ASSERT_TRUE(tree.isValid()) << tree.error().toStdString();
    const AccessibleObject* bar = tree.find(processing->progressView());
    ASSERT_TRUE(bar) << tree.dump().toStdString();
    EXPECT_EQ(bar->role, QStringLiteral("progress bar")) << bar->describe().toStdString();
    // The prompt is complete by now, so the bar has to stand at its end.
    EXPECT_EQ(bar->description, QStringLiteral("100%")) << bar->describe().toStdString();
    EXPECT_TRUE(bar->actions.isEmpty()) << bar->describe().toStdString();
}

// A one-time tip's bubble is read once as it shows, not once by its showing and again by the tip.
TEST_F(ArrivalSpeech, AOneTimeTipIsReadOnceAsItShows)
{
    ASSERT_TRUE(QAccessible::isActive());
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home);
    // The tip is put on a view that is already visible, so it has something on screen to point at.
    QWidget* target = home->ttiSingleViewController()->generateButtonView();
    ASSERT_TRUE(target && target->isVisible());
    // Opened before the tip is shown, because the notice may come at once.
    SpeechLog speech;
    HighlightTextualOverlay* tip =
        HighlightTextualOverlay::show(target, new LabelHeading(QStringLiteral("Seed"), QStringLiteral("A number")),
                                      HighlightTextualOverlay::Options::promptButton({}));
    ASSERT_TRUE(tip);
    int turns = 0;
    // Used as a pause: the condition is false ten times and true on the eleventh, so the loop
    // turns often enough for a late second reading to arrive.
    waitFor([&] { return ++turns > 10; });
    QAccessibleInterface* bubble = QAccessible::queryAccessibleInterface(tip->infoContainer());
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->role(), QAccessible::Notification);
    const QString name = bubble->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty());
    // A count of 0 means the bubble was never read and 2 that it was read twice; notices with
    // other words don't matter here.
    EXPECT_EQ(speech.notices().count(name), 1) << name.toStdString() << " / [" << speech.notices().join(QStringLiteral("] [")).toStdString() << "]";
    // Taken down by the test, so it doesn't stay over the window when the fixture ends.
    tip->removeFromSuperview();
}

// Animations on, as a page turns on the desktop.
class AnimatedArrivalSpeech : public ArrivalSpeech {
protected:
    // Set in the constructor because the test framework runs it before SetUp, and the app is
    // started in SetUp.
    AnimatedArrivalSpeech() { animated = true; }
};

TEST_F(AnimatedArrivalSpeech, EachPageThePreviewTurnsToIsRead)
{
    ASSERT_TRUE(QAccessible::isActive());
    // Listening starts before the preview opens, so that a notice for its first page would be
    // caught.
    SpeechLog speech;
    SingleResultCollectionFullScreenImagePreviewViewController* preview = previewOfPlainPictures(3);
    ASSERT_TRUE(preview) << screens().toStdString();
    int turns = 0;
    // Twenty turns without a condition of their own give an unwanted notice time to come before
    // the log is checked for being empty.
    waitFor([&] { return ++turns > 20; });
    EXPECT_TRUE(speech.notices().isEmpty()) << "the page it opens on is read with the screen";
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Right));
    // The index counts from 0 and the spoken number from 1, so index 1 is read as "Result 2 of 3".
    // Both are waited for, as they need not change on the same turn.
    ASSERT_TRUE(waitFor([&] { return preview->dataProvider.selectedImageIndex == 1 && !speech.notices().isEmpty(); }))
        << preview->dataProvider.selectedImageIndex << ": " << speech.notices().join(u'\n').toStdString();
    // The second key is pressed only after the first page has arrived and been read, so the two
    // turns can't run into each other.
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Right));
    ASSERT_TRUE(waitFor([&] { return preview->dataProvider.selectedImageIndex == 2 && speech.notices().size() >= 2; }))
        << speech.notices().join(u'\n').toStdString();
    // The whole list is compared, so a page read twice or a notice for the opening page would fail
    // here.
    EXPECT_EQ(speech.notices(), (QStringList{"Result 2 of 3", "Result 3 of 3"}));
}

} // namespace
