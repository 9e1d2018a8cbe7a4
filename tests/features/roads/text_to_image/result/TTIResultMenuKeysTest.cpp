// The result screen's long presses from the desktop's own ways of asking for a context menu: a
// right-click, the Menu key and Shift+F10 open what holding the control open opens.
#include "tests/features/roads/text_to_image/result/TTIResultScreenFixture.h"

#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/VariateSettingsViewController.h"
#include "platform/kit/views/Button.h"

using namespace ornivel;
using namespace ornivel::test;

TEST_F(TTIResultScreenTest, ARightClickOrTheMenuKeysOpenWhatALongPressOpens)
{
    TTIResultViewController& result = push(job(QStringLiteral("a castle")));
    ASSERT_TRUE(waitForPictures(1));
    StandardDefaults::shared().setBool(TTIResultViewController::kSeenVariateOnboardingKey, true);
    QWidget* download = KitDriver::findWidget(navigation->view(), QStringLiteral("downloadItem"));
    Button* variate = result.variateBtn();
    ASSERT_TRUE(download && variate);
    auto closeTop = [&] {
        ViewController* top = KitDriver::topMost(&scope.window());
        if (top && top != &result) top->dismiss(false);
        return runUntil([&] { return result.presentedViewController() == nullptr; });
    };

    // A right-click on the download item: the bulk-save introduction the first time, as a long
    // press brings it, and no save screen as a tap would push.
    ASSERT_TRUE(KitDriver::rightClick(download)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return qobject_cast<BulkSaveIntroViewController*>(KitDriver::topMost(&scope.window())); }));
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    ASSERT_TRUE(closeTop());

    // The Menu key on the focused Variate: the variation settings, nothing sent.
    variate->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Menu));
    ASSERT_TRUE(runUntil([&] { return qobject_cast<VariateSettingsViewController*>(result.presentedViewController()); }));
    EXPECT_EQ(server.records().size(), 1);
    ASSERT_TRUE(closeTop());

    // Shift+F10 on the focused download item, the introduction seen: the bulk-save choices.
    download->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_F10, Qt::ShiftModifier));
    ASSERT_TRUE(runUntil([&] { return qobject_cast<BulkSaveActionViewController*>(KitDriver::topMost(&scope.window())); }));
    ASSERT_TRUE(closeTop());
}
