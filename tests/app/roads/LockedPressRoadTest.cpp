// Every Generate that is locked (drawn grey, skipped by Tab), pressed through the action a screen
// reader offers: it reads as disabled, nothing goes to the service and no screen opens.
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"

#include <QAccessible>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class LockedPressRoad;

struct LockedControl {
    const char* name;
    // Walks from the home to the locked control; null when the road breaks off.
    QWidget* (*reach)(LockedPressRoad&);
};

void PrintTo(const LockedControl& control, std::ostream* out) { *out << control.name; }

class LockedPressRoad : public RoadFixture, public ::testing::WithParamInterface<LockedControl> {
public:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    // What went to the generation service (the catalogues and pictures load on their own).
    qsizetype paidRequests() const
    {
        qsizetype count = 0;
        for (const auto& record : server.records()) count += record.path.contains(QLatin1String("/ornivel/")) ? 1 : 0;
        return count;
    }

    // The home with its prompt left empty.
    static QWidget* homeGenerate(LockedPressRoad& f)
    {
        auto* home = dynamic_cast<TextToImageBaseViewController*>(f.topMost());
        return home && home->ttiSingleViewController() ? home->ttiSingleViewController()->generateButtonView() : nullptr;
    }
    // A prompt typed, but no picture to remix.
    static QWidget* remixGenerate(LockedPressRoad& f)
    {
        if (!f.openTool(4)) return nullptr;
        auto* remixHome = f.waitForScreen<ImageRemixBaseViewController>();
        IRSingleViewController* remix = remixHome ? remixHome->remixInput() : nullptr;
        if (!remix || !KitDriver::typeText(remix->view(), QStringLiteral("promptTextView"), QStringLiteral("a red kite"))) return nullptr;
        return remix->generateButtonView();
    }
};

TEST_P(LockedPressRoad, APressThroughTheScreenReaderSendsNothing)
{
    QWidget* control = GetParam().reach(*this);
    ASSERT_TRUE(control) << KitDriver::failureReason().toStdString() << " on " << screens().toStdString();
    ViewController* before = topMost();
    const qsizetype sent = paidRequests();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    ASSERT_TRUE(iface && iface->actionInterface());
    EXPECT_TRUE(iface->state().disabled);
    EXPECT_FALSE(iface->state().focusable);
    for (const QString& action : iface->actionInterface()->actionNames()) iface->actionInterface()->doAction(action);
    int turns = 0;
    waitFor([&] { return ++turns > 20; });
    EXPECT_EQ(topMost(), before) << screens().toStdString();
    EXPECT_EQ(paidRequests(), sent);
}

const LockedControl kLockedControls[] = {
    {"HomeGenerate", &LockedPressRoad::homeGenerate},
    {"RemixGenerate", &LockedPressRoad::remixGenerate},
};

INSTANTIATE_TEST_SUITE_P(LockedControls, LockedPressRoad, ::testing::ValuesIn(kLockedControls),
                         [](const ::testing::TestParamInfo<LockedControl>& info) { return std::string(info.param.name); });

} // namespace
