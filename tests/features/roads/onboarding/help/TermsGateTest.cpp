// The photo-upload terms gate on the text-to-image home: asked once, remembered once accepted.
#include "features/roads/onboarding/help/HelpScreens.h"
#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/help/pgInfoViewController.h"
#include "platform/kit/views/Button.h"
#include "tests/features/roads/text_to_image/input/InputFixture.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/Screenshots.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Drives the photo-upload terms from the text-to-image home with taps and key presses, then reads
// the outcome from three places: what is presented, the size of the navigation stack and the
// stored acceptance flag. Each test calls fetch() and showHome() before it asks for the generator,
// and advances the scope after each step so that a sheet has come or gone before top() is read. A
// stack of 1 is the home alone; 2 means the generator was pushed.
class TermsGateTest : public InputFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the generator's identifier is then bound to a plain
        // ViewController, so a push can be counted without the real screen.
        InputFixture::SetUp();
        registerHelpScreens();
        Storyboard::registerFactory(QStringLiteral("Main"), QStringLiteral("GeneratePromptViewController"),
                                    [] { return std::make_shared<ViewController>(); });
    }

    ViewController* top()
    {
        // The last entry is the topmost sheet. Null means nothing is presented, which is how the
        // tests see that the terms have closed.
        const auto presented = scope.window().presentedViewControllers();
        return presented.isEmpty() ? nullptr : presented.last();
    }

    KitScope scope;
};

} // namespace

TEST_F(TermsGateTest, TheGeneratorWaitsForTheTermsOnceAndThenOpensStraightAway)
{
    fetch();
    showHome(scope);
    input->openPromptGenerator();
    scope.advance(1.0);
    auto* terms = qobject_cast<pgInfoViewController*>(top());
    ASSERT_NE(terms, nullptr) << "the terms come first";
    // The terms are presented over the stack, not pushed on it, so the size is still 1.
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // Closed without accepting: asked again next time.
    ASSERT_TRUE(KitDriver::tapAt(terms->view(), QPointF(6, 6)));
    scope.advance(1.0);
    EXPECT_EQ(top(), nullptr);
    input->openPromptGenerator();
    scope.advance(1.0);
    terms = qobject_cast<pgInfoViewController*>(top());
    ASSERT_NE(terms, nullptr);

    ASSERT_TRUE(KitDriver::tap(terms->acceptBtn()));
    scope.advance(1.0);
    EXPECT_EQ(top(), nullptr);
    EXPECT_TRUE(StandardDefaults::shared().isTosViewed());
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "accepting opens the generator";

    // Back to a stack of 1, so the 2 expected below can come only from a new push.
    navigation->popViewController(false);
    input->openPromptGenerator();
    scope.advance(1.0);
    EXPECT_EQ(top(), nullptr) << "no terms once accepted";
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "the generator is pushed";
}

TEST_F(TermsGateTest, EscapeAndAltLeftAreNotNowAndStoreNothing)
{
    fetch();
    showHome(scope);
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; };
    // Both keys share one test, so the second round also needs the first to have stored nothing:
    // otherwise the terms would not come up again.
    for (const Case& c : {Case{Qt::Key_Escape, Qt::NoModifier}, Case{Qt::Key_Left, Qt::AltModifier}}) {
        input->openPromptGenerator();
        scope.advance(1.0);
        ASSERT_NE(qobject_cast<pgInfoViewController*>(top()), nullptr);
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), c.key, c.modifiers));
        scope.advance(1.0);
        EXPECT_EQ(top(), nullptr);
        EXPECT_FALSE(StandardDefaults::shared().isTosViewed());
        EXPECT_EQ(navigation->viewControllers().size(), 1) << "the generator stays closed";
    }
}

TEST_F(TermsGateTest, TheTermsShowTheirWholeTextInAPhoneWindowAndAtScaleTwo)
{
    fetch();
    showHome(scope);
    for (const QSize window : {QSize(390, 844), QSize(390, 472), QSize(400, 600)}) {
        scope.window().resize(window);
        input->openPromptGenerator();
        scope.advance(1.0);
        auto* terms = qobject_cast<pgInfoViewController*>(top());
        ASSERT_NE(terms, nullptr);
        // Lets queued layout work for the new window size run before the texts are measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(ScreenChecks::cutTexts(terms->view()), QStringList()) << window.height();
        // The height goes into the picture's name, so the three sizes keep separate files, such as
        // terms_sheet_844.
        EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("terms_sheet_%1").arg(window.height()), "Before you upload"));
        // Escape closes without accepting, so the terms appear again for the next size.
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape));
        scope.advance(1.0);
    }
}
