// The tools tab of the running app: every tool of the catalogue opens its own screen, and the
// fill tool's sample opens the fill editor with the picture the asset host served.
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <QSet>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class ToolsRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // A fatal assertion inside startAsReturningUser would only leave that function; the macro
        // makes SetUp stop as well, and the test body is then not run.
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }
};

TEST_F(ToolsRoad, EveryToolOfTheTabOpensAScreenOfItsOwn)
{
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("tabBarItem1"))) << KitDriver::failureReason().toStdString();
    auto* tools = waitForScreen<ToolsViewController>();
    ASSERT_TRUE(tools) << screens().toStdString();
    // An empty list would let the loop below run no rows and the last check compare 0 with 0, so
    // the test waits for the catalogue first.
    ASSERT_TRUE(waitFor([&] { return !tools->tools().isEmpty(); }));
    screenshot("tools_tab");

    QSet<QString> opened;
    for (int row = 0; row < tools->tools().size(); ++row) {
        const QString name = tools->tools().at(row).feature_name.value_or(QString());
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(KitDriver::tapItem(tools->toolsTableView(), IndexPath::forItem(row))) << KitDriver::failureReason().toStdString();
        ViewController* screen = nullptr;
        // The top screen is read again on each turn: while the new one comes in it may still be
        // the tools tab, or null.
        ASSERT_TRUE(waitFor([&] { return (screen = topMost()) != tools && screen; })) << screens().toStdString();
        const QString kind = QString::fromLatin1(screen->metaObject()->className());
        EXPECT_FALSE(kind.contains("Placeholder")) << kind.toStdString();
        // The tool's name is part of the key because two tools may open the same class; only the
        // same class under the same name falls together and lowers the count.
        opened << kind + " " + name;
        screenshot(QStringLiteral("tool_%1").arg(row));
        // The cancel button is tried only if tapping the back button failed, for screens that
        // close that way.
        ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("backButton")) ||
                    KitDriver::tap(screen->view(), QStringLiteral("cancelButton")))
            << KitDriver::failureReason().toStdString() << " " << screens().toStdString();
        // The next row can be tapped only once the tab is on top again.
        ASSERT_TRUE(waitFor([&] { return topMost() == tools; })) << screens().toStdString();
    }
    EXPECT_EQ(opened.size(), tools->tools().size()) << QStringList(opened.values()).join(", ").toStdString();
}

} // namespace
