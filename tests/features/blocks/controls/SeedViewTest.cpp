#include "data/config/RemoteConfigReaders.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "features/blocks/controls/SeedDelegate.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/kit/Button.h"
#include "platform/kit/TextField.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QTest>

#include <limits>

using namespace ornivel;
using namespace ornivel::test;

namespace {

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
    for (const auto& c : cases) EXPECT_EQ(SeedView::parse(QString::fromUtf8(c.text)), c.seed) << c.text;
}

TEST_F(SeedViewTest, TypingReportsEachEditAndAssigningShowsTheNumber)
{
    KitScope scope;
    RecordingSeedHost host;
    SeedView* seed = nullptr;
    QWidget* other = nullptr;
    scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
        seed = new SeedView(view);
        seed->setHomeViewModel(home);
        seed->setDelegate(&host);
        column->addWidget(seed);
        other = new TextField(view);
        column->addWidget(other);
    }));
    EXPECT_TRUE(seed->crossButton()->isHidden());
    scope.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scope.window()));

    // One digit at a time: nil when editing begins, then each prefix, and the whole when it ends.
    ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), "123"));
    EXPECT_FALSE(seed->crossButton()->isHidden());
    EXPECT_TRUE(seed->fixedContainerStack()->isHidden());
    EXPECT_EQ(ViewStyling::borderColor(seed->actionStack()), UIColor::outlineActive());
    shoot(scope, "tti_seed_editing");
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(runUntil([&] { return !seed->seedTextField()->hasFocus(); }));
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
    ASSERT_TRUE(runUntil([&] { return !host.seeds.isEmpty() && host.seeds.last() == std::nullopt && !seed->isUpdated(); }));

    // Assigning a number shows it and reports it back; assigning nothing empties silently.
    host.seeds.clear();
    seed->setSeed(std::numeric_limits<quint64>::max());
    EXPECT_EQ(seed->seedTextField()->text(), "18446744073709551615");
    EXPECT_TRUE(seed->isUpdated());
    EXPECT_EQ(host.seeds, (QList<std::optional<quint64>>{std::numeric_limits<quint64>::max()}));
    seed->setSeed(std::nullopt);
    EXPECT_EQ(seed->seedTextField()->text(), "");
    EXPECT_EQ(host.seeds.size(), 1) << "no report for an emptied field";
    EXPECT_TRUE(seed->isUpdated()) << "keeps its value until the next edit";

    // What cannot become a seed is refused as it is typed or pasted, not dropped later.
    host.seeds.clear();
    ASSERT_TRUE(KitDriver::typeText(seed->seedTextField(), "abc-12"));
    EXPECT_EQ(seed->seedTextField()->text(), "12");
    EXPECT_EQ(host.seeds.last(), std::optional<quint64>(12));
    seed->seedTextField()->selectAll();
    seed->seedTextField()->insert(QStringLiteral("abc-12"));
    EXPECT_EQ(seed->seedTextField()->text(), "12") << "a pasted text that is no seed changes nothing";
    EXPECT_EQ(seed->seedTextField()->placeholderText(), "Random each time unless Fixed seed is ticked");
}

TEST_F(SeedViewTest, CheckBoxAndPin)
{
    SeedView seed;
    seed.setHomeViewModel(home);
    RecordingSeedHost host;
    seed.setDelegate(&host);
    seed.checkBoxFixed()->setSelected(true); // a host restoring the job: no report
    EXPECT_TRUE(host.fixes.isEmpty());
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
    EXPECT_EQ(job.makeArtRequest(readers).seed, std::numeric_limits<quint64>::max());
    EXPECT_EQ(job.makeUnclipRequest(readers).seed, std::numeric_limits<qint64>::max());
}

TEST_F(SeedViewTest, Screenshots)
{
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
