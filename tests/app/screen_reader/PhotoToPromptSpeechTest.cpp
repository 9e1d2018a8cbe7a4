// Photo to prompt as a screen reader hears it: the prompt that comes is read as a notice wherever
// the reader's focus is, once it has come and not before.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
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
#include "tests/support/KitDriver.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <gtest/gtest.h>

#include <QAccessible>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The names of the notices that show, as the bridge is told of them.
class Notices {
public:
    // Qt keeps one update handler and returns the one it replaces, which is held so that events
    // can be passed on and the handler put back. The instance is published first, so the first
    // event handled already finds a list to write to.
    Notices()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&Notices::handle);
    }
    // Undone in the reverse order: Qt stops calling handle() before the instance it writes to is
    // withdrawn.
    ~Notices()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    QStringList read;

private:
    // Qt takes a plain function here, so the instance is reached through s_current. The event
    // always goes on to the earlier handler, so what listened before still hears it while the test
    // does.
    static void handle(QAccessibleEvent* event)
    {
        if (s_current && event->type() == QAccessible::ObjectShow)
            if (QAccessibleInterface* iface = event->accessibleInterface();
                iface && iface->isValid() && iface->role() == QAccessible::Notification)
                s_current->read << iface->text(QAccessible::Name);
        if (s_current && s_current->m_previous) s_current->m_previous(event);
    }
    QAccessible::UpdateHandler m_previous = nullptr;
    // The one instance that handle() serves, so only one Notices may live at a time.
    static inline Notices* s_current = nullptr;
};

class PhotoToPromptSpeech : public RoadFixture {
protected:
    // The picture goes into the library's folder after the app has started and before the test
    // opens the picker, which needs at least one item to tap.
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        PictureFiles::write(PhotoLibrary::shared().rootPath() + "/beach.jpg",
                            PictureFiles::jpeg(PictureFiles::marked({300, 200}, QColor(30, 140, 200))));
    }
};

TEST_F(PhotoToPromptSpeech, TheArrivingPromptIsReadAsANotice)
{
    ASSERT_TRUE(QAccessible::isActive());
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home);
    ASSERT_TRUE(KitDriver::tap(home->ttiSingleViewController()->promptView()->generatePromptBtn())) << KitDriver::failureReason().toStdString();
    ViewController* terms = nullptr;
    // The lambda stores the top screen on each poll, so once the wait succeeds terms is the screen
    // that has the accept button.
    ASSERT_TRUE(waitFor([&] { return (terms = topMost()) != home && KitDriver::findWidget(terms->view(), "acceptBtn"); }))
        << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(terms->view(), QStringLiteral("acceptBtn"))) << KitDriver::failureReason().toStdString();
    auto* generator = waitForScreen<GeneratePromptViewController>();
    ASSERT_TRUE(generator) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(generator->imageSelectView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    // An end to loading is not enough: item 0 is tapped below, so the grid must hold one.
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) > 0; }))
        << screens().toStdString();
    picker->photoGrid()->layoutIfNeeded();

    // Made after the terms and the picker, whose notices would otherwise count, and before the tap
    // that starts the work, so a notice that comes too early is caught as well.
    Notices notices;
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    PGProcessingViewController* processing = nullptr;
    // The screen is fetched anew on each poll, as it can be null until the processing starts. Both
    // the button and a filled prompt are needed before the notice is judged.
    ASSERT_TRUE(waitFor([&] {
        processing = generator->processingScreen();
        return processing && processing->useBtn()->isVisible() && processing->prompt && !processing->prompt->isEmpty();
    })) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return !notices.read.isEmpty(); })) << "nothing was read as the prompt came";
    // The whole list is compared, so a second notice fails the test even with the same words.
    // simplified() trims the ends and turns each run of white space into one space: "a  beach\nat
    // dawn" is expected as "a beach at dawn".
    EXPECT_EQ(notices.read, QStringList{processing->prompt->simplified()});
}

} // namespace
