// The no-face popup answers the keys that go back as its Cancel does.
#include "features/blocks/enhance/facefix/FaceFixScreens.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A result screen as the real ones answer the popup: Cancel dismisses it.
class PopupHost : public ViewController, public NoFaceDetectedPopupViewControllerDelegate {
public:
    void noFaceDetectedPopupDidCancel(NoFaceDetectedPopupViewController& popup) override
    {
        ++cancels;
        // The popup does not count as closed until the host dismisses it; the test waits for
        // exactly that after each key.
        popup.dismiss(true);
    }
    // Retry leaves the popup open, so a key wrongly routed here would also make the wait for the
    // dismissal fail.
    void noFaceDetectedPopupDidRetry(NoFaceDetectedPopupViewController&) override { ++retries; }
    int cancels = 0;
    int retries = 0;
};

} // namespace

TEST(NoFaceDetectedPopupTest, EscapeAndAltLeftAreItsCancel)
{
    registerFaceFixScreens();
    KitScope scope;
    auto host = std::make_shared<PopupHost>();
    scope.show(host);
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; };
    int expected = 0;
    for (const Case& c : {Case{Qt::Key_Escape, Qt::NoModifier}, Case{Qt::Key_Left, Qt::AltModifier}}) {
        auto popup = NoFaceDetectedPopupViewController::instantiate();
        ASSERT_TRUE(popup);
        // The delegate is given a raw pointer to a host owned by the shared_ptr above, which keeps
        // it alive across both passes.
        popup->delegate.reset(host.get());
        host->present(popup, false);
        // The key is sent to the window, so the popup has to be on top first or the press could
        // reach the host's screen instead.
        ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope.window()) == popup.get(); }));
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), c.key, c.modifiers));
        ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
        // The host is shared by both passes and its count runs on: 1 after Escape, 2 after
        // Alt+Left.
        EXPECT_EQ(host->cancels, ++expected);
        EXPECT_EQ(host->retries, 0);
    }
}
