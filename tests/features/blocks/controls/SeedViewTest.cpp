/*
 * Checks the seed control from text parsing up to the job request: which strings count as an
 * unsigned 64-bit seed, what the delegate hears while the user types, clicks or tabs, and when the
 * fixed-seed row shows. Widget tests build the control on a ControlsScreen inside a KitScope,
 * drive it with KitDriver and compare lists that a recording delegate fills in call order. Tests
 * that depend on focus activate the window first, because reports and the row's visibility follow
 * the beginning and end of editing. The keyboard fixture builds the seed view above the
 * high-resolution view in SetUp, so its tests share one starting layout.
 */
#include "data/config/RemoteConfigReaders.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "features/blocks/controls/SeedDelegate.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/HighResolutionDelegate.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QApplication>
#include <QTest>

#include <limits>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Keeps whole lists rather than last values, so a test can catch a missing, repeated or misordered
// report. The optional seed keeps "no valid number" apart from seed 0.
struct RecordingSeedHost : QObject, SeedDelegate {
    void seedDidChange(std::optional<quint64> seed) override { seeds << seed; }
    void seedPinDidChange(bool pinned) override { pins << pinned; }
    void fixedSeedDidChange(bool fixed) override { fixes << fixed; }
    QList<std::optional<quint64>> seeds;
    QList<bool> pins;
    QList<bool> fixes;
};

class SeedViewTest : public ControlsFixture {};

} // namespace

TEST(SeedParse, EdgeCases)
{
    constexpr quint64 kMax = std::numeric_limits<quint64>::max();
    // A number past the range gives nullopt and does not wrap: 18446744073709551615 is 2^64 - 1,
    // and one more would wrap to 0. A minus sign is accepted only where the result is still 0, and
    // leading zeros are dropped, so "007" is 7.
    const struct {
        const char* text;
        std::optional<quint64> seed;
    } cases[] = {
        {"18446744073709551615", kMax},      // the largest value
        {"18446744073709551616", std::nullopt}, // one past it
        {"99999999999999999999", std::nullopt},
        {"0", 0},
        {"007", 7},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {"+5", 5},
        {"-5", std::nullopt},
        {"-0", 0},
        {"+", std::nullopt},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"١٢", std::nullopt}, // digits of another script
    };
    // The text goes through fromUtf8 because the last case holds digits outside ASCII, which must
    // reach the parser as characters and not as single bytes. Streaming the text names the failing
    // case.
    for (const auto& c : cases) EXPECT_EQ(SeedView::parse(QString::fromUtf8(c.text)), c.seed) << c.text;
}

TEST_F(SeedViewTest, TypingReportsEachEditAndAssigningShowsTheNumber)
{
    KitScope scope;
    RecordingSeedHost host;
    SeedView* seed = nullptr;
    QWidget* other = nullptr;
    // The builder assigns seed and other, so both stay null until show has built the screen. The
    // widgets belong to their parent view.
    scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
        seed = new SeedView(view);
        seed->setHomeViewModel(home);
        seed->setDelegate(&host);
        column->addWidget(seed);
        // A second field gives the focus somewhere to go, which is how the test ends editing in
        // the seed field.
        other = new TextField(view);
        column->addWidget(other);
    }));
    EXPECT_TRUE(seed->crossButton()->isHidden());
    scope.window().activateWindow();
    // Qt gives a widget the focus only in an active window; without this wait the editing events
    // below might not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scope.window()));

    // One digit at a time: nil when editing begins, then each prefix, and the whole when it ends.
    ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), "123"));
    EXPECT_FALSE(seed->crossButton()->isHidden());
    EXPECT_TRUE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(ViewStyling::borderColor(seed->actionStack()), UIColor::outlineActive());
    shoot(scope, "tti_seed_editing");
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(runUntil([&] { return !seed->seedTextField()->hasFocus(); }));
    // Three digits make five reports. The 123 comes twice, once for the last digit and once for
    // the end of editing, so a host has to accept the same seed again.
    EXPECT_EQ(host.seeds, (QList<std::optional<quint64>>{std::nullopt, 1, 12, 123, 123}));
    EXPECT_TRUE(seed->isUpdated());
    EXPECT_TRUE(seed->crossButton()->isHidden());
    EXPECT_FALSE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(ViewStyling::borderColor(seed->actionStack()), UIColor::outlineNonActive());

    // The clear button empties the field; the host hears it with the next editing event.
    host.seeds.clear();
    seed->seedTextField()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(KitDriver::tap(seed->crossButton()));
    EXPECT_EQ(seed->seedTextField()->text(), "");
    other->setFocus(Qt::MouseFocusReason);
    // The isEmpty test has to come first, since last() must not be called on an empty list. The
    // wait also covers isUpdated, which falls back to false once the emptied field has been
    // reported.
    ASSERT_TRUE(runUntil([&] { return !host.seeds.isEmpty() && host.seeds.last() == std::nullopt && !seed->isUpdated(); }));

    // Assigning a number shows it and reports it back; assigning nothing empties silently.
    host.seeds.clear();
    // The largest value shows that the number is printed as unsigned; through a signed type the
    // same bits would read -1.
    seed->setSeed(std::numeric_limits<quint64>::max());
    EXPECT_EQ(seed->seedTextField()->text(), "18446744073709551615");
    EXPECT_TRUE(seed->isUpdated());
    EXPECT_EQ(host.seeds, (QList<std::optional<quint64>>{std::numeric_limits<quint64>::max()}));
    seed->setSeed(std::nullopt);
    EXPECT_EQ(seed->seedTextField()->text(), "");
    EXPECT_EQ(host.seeds.size(), 1) << "no report for an emptied field";
    EXPECT_TRUE(seed->isUpdated()) << "keeps its value until the next edit";

    // The field takes any typed text as it stands; only the parse decides what the host hears.
    EXPECT_EQ(seed->seedTextField()->placeholderText(), "Picks a random seed when empty");
    struct Typed {
        const char* text;
        std::optional<quint64> reported;
    };
    // Only the last report is compared, because a text can pass through valid prefixes: "12a" is
    // 1, then 12, and gives nullopt only with the final letter.
    for (const Typed& t : {Typed{"12a", std::nullopt}, Typed{"-5", std::nullopt}, Typed{"+5", 5}, Typed{"abc-12", std::nullopt}}) {
        // The field is emptied before the list is cleared, so a report caused by the reset cannot
        // be taken for one caused by typing.
        seed->seedTextField()->setText(QString());
        host.seeds.clear();
        ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), t.text));
        EXPECT_EQ(seed->seedTextField()->text(), t.text) << "nothing typed is refused";
        ASSERT_FALSE(host.seeds.isEmpty());
        EXPECT_EQ(host.seeds.last(), t.reported) << t.text;
    }
}

TEST_F(SeedViewTest, CheckBoxAndPin)
{
    SeedView seed;
    seed.setHomeViewModel(home);
    RecordingSeedHost host;
    seed.setDelegate(&host);
    seed.checkBoxFixed()->setSelected(true); // a host restoring the job: no report
    EXPECT_TRUE(host.fixes.isEmpty());
    // The box starts ticked, so the first action gives false and the second true. The order shows
    // that the host is told the state after the toggle, not the one before it.
    seed.checkBoxAction();
    seed.checkBoxAction();
    EXPECT_EQ(host.fixes, (QList<bool>{false, true}));
    seed.header()->pinAction();
    EXPECT_EQ(host.pins, QList<bool>{true});
    seed.setDelegate(nullptr);
    seed.checkBoxAction(); // silent without a host
    EXPECT_EQ(host.fixes.size(), 2);
}

// The largest seed travels unchanged to the job and, where the request is signed, is clamped.
TEST(SeedToRequest, TheLargestSeedReachesTheJobAndIsClampedWhereSigned)
{
    RemoteConfigReaders readers;
    TextToImageDetail job;
    job.prompt = "a lighthouse";
    job.seed = SeedView::parse("18446744073709551615");
    // The art request keeps all 64 bits, 18446744073709551615. The unclip request stops at
    // 9223372036854775807, the largest signed value, where a plain cast would have produced -1.
    EXPECT_EQ(job.makeArtRequest(readers).seed, std::numeric_limits<quint64>::max());
    EXPECT_EQ(job.makeUnclipRequest(readers).seed, std::numeric_limits<qint64>::max());
}

TEST_F(SeedViewTest, Screenshots)
{
    // Puts an untouched control above one with a number, a ticked box and a set pin. The state
    // comes from setters, without a delegate, and the test has no expectations of its own.
    KitScope scope;
    scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
        auto* empty = new SeedView(view);
        empty->setHomeViewModel(home);
        auto* filled = new SeedView(view);
        filled->setHomeViewModel(home);
        filled->setSeed(424242);
        filled->checkBoxFixed()->setSelected(true);
        filled->header()->setPinned(true);
        column->addWidget(empty);
        column->addWidget(filled);
    }));
    shoot(scope, "tti_seed");
}

// The keyboard and the mouse through the seed field, "Fixed seed" and the high-resolution switch
// below it, as the settings sheet stacks them.
class SeedKeyboardTest : public SeedViewTest {
protected:
    // The base SetUp runs first because home is used right after it. A failed ASSERT in here also
    // keeps the test body from running, so the tests may rely on an active window and non-null
    // controls.
    void SetUp() override
    {
        SeedViewTest::SetUp();
        home->HighResActiveForSession = true; // no notice in the way
        scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
            seed = new SeedView(view);
            seed->setHomeViewModel(home);
            seed->setDelegate(&host);
            column->addWidget(seed);
            highRes = new HighResolutionView(view);
            highRes->setHomeViewModel(home);
            highRes->setDelegate(&highResHost);
            column->addWidget(highRes);
        }));
        scope.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scope.window()));
    }

    // Sends the key to the window instead of a chosen widget, so it lands wherever the focus is,
    // as a real key would. Events are processed before returning so that focus changes and reports
    // are done when the caller checks them. The result says only whether the key was sent, not
    // whether anything reacted.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const bool sent = KitDriver::pressKey(&scope.window(), key, modifiers);
        QCoreApplication::processEvents();
        return sent;
    }
    // The middle of the check box, where a click lands whether the row shows or not.
    QPointF checkBoxMiddle() const
    {
        // The box's geometry is relative to its row, so the row's position is added to get a point
        // in the seed view. A centre of (10, 12) in a row at (0, 60) gives (10, 72). This holds as
        // long as the box is a direct child of the row and the row of the seed view.
        return QRectF(seed->checkBoxFixed()->geometry()).center() + seed->fixedContainerStack()->pos();
    }

    // Records the switch only; pin reports play no part in the keyboard tests.
    struct HighResHost : QObject, HighResolutionDelegate {
        void highResDidChange(bool on) override { changes << on; }
        void highResPinDidChange(bool) override {}
        QList<bool> changes;
    };

    KitScope scope;
    RecordingSeedHost host;
    HighResHost highResHost;
    SeedView* seed = nullptr;
    HighResolutionView* highRes = nullptr;
};

TEST_F(SeedKeyboardTest, TabFromTheFieldStopsAtFixedSeedThenAtTheHighResolutionSwitch)
{
    ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), "42"));
    EXPECT_TRUE(seed->fixedContainerStack()->isHidden()) << "hidden while the field has the focus";

    // The row is still hidden when Tab is pressed. Qt skips hidden widgets when it looks for the
    // next stop, so the row has to come back before the focus moves on, or the focus would pass
    // "Fixed seed" by.
    ASSERT_TRUE(press(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), seed->checkBoxFixed()) << "the row is back and is the next stop";
    EXPECT_FALSE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(host.seeds.last(), std::optional<quint64>(42)) << "leaving the field reports it";
    ASSERT_TRUE(press(Qt::Key_Space));
    EXPECT_EQ(host.fixes, QList<bool>{true});
    EXPECT_TRUE(seed->checkBoxFixed()->isSelected());

    ASSERT_TRUE(press(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), highRes->toggleSwitch());
    // The starting state is read, not assumed, so the test depends only on Space flipping the
    // switch once.
    const bool wasOn = highRes->isOn;
    ASSERT_TRUE(press(Qt::Key_Space));
    EXPECT_EQ(highRes->isOn, !wasOn);
    EXPECT_EQ(highResHost.changes, QList<bool>{!wasOn});

    ASSERT_TRUE(press(Qt::Key_Tab, Qt::ShiftModifier));
    EXPECT_EQ(QApplication::focusWidget(), seed->checkBoxFixed());
    ASSERT_TRUE(press(Qt::Key_Tab, Qt::ShiftModifier));
    EXPECT_EQ(QApplication::focusWidget(), seed->seedTextField());
}

TEST_F(SeedKeyboardTest, ReturnInTheFieldEndsTheEditWithTheKeysOnFixedSeed)
{
    ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), "42"));
    ASSERT_TRUE(press(Qt::Key_Return));
    EXPECT_EQ(QApplication::focusWidget(), seed->checkBoxFixed()) << "the keys go on, not nowhere";
    EXPECT_FALSE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(host.seeds.last(), std::optional<quint64>(42));
    // A second round of events gives a late key press the chance to reach the check box, so that
    // the empty list below means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.fixes.isEmpty()) << "the Return that ended the edit presses nothing where the keys land";
}

TEST_F(SeedKeyboardTest, TheFirstClickOnFixedSeedAfterTypingTicksIt)
{
    // Taken while the row still shows. Equality after typing proves that the hidden row keeps its
    // space; otherwise the switch would slide up and the click below would miss its target.
    const QRect switchBefore = highRes->geometry();
    ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), "7"));
    ASSERT_TRUE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(highRes->geometry(), switchBefore) << "nothing below moves while the row is hidden";

    // The click goes to a point of the seed view and not to the check box, which is still hidden
    // when the press arrives. One click has to end editing, bring back the row and tick the box.
    ASSERT_TRUE(KitDriver::tapAt(seed, checkBoxMiddle()));
    EXPECT_EQ(host.fixes, QList<bool>{true}) << "the click ends editing and ticks the box";
    EXPECT_FALSE(seed->seedTextField()->hasFocus());
    EXPECT_FALSE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(host.seeds.last(), std::optional<quint64>(7));

    // The caption is part of the row: a click on "Fixed seed" unticks it again.
    Label* caption = seed->fixedContainerStack()->findChild<Label*>();
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->text(), "Fixed seed");
    ASSERT_TRUE(KitDriver::tapAt(seed, QRectF(caption->geometry()).center() + seed->fixedContainerStack()->pos()));
    EXPECT_EQ(host.fixes, (QList<bool>{true, false}));
}
