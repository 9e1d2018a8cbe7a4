// Alerts and action sheets: actions run after the alert has gone; cancel from Escape or the backdrop.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/AlertController.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

TEST(AlertController, ActionRunsItsHandlerOnceTheAlertHasGone)
{
    KitScope scope(/*animations=*/true);
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    auto alert = std::make_shared<AlertController>("Save failed", "The picture could not be saved.");
    QStringList events;
    alert->addAction({"Cancel", AlertAction::Style::Cancel, [&] { events << "cancel"; }});
    alert->addAction({"Retry", AlertAction::Style::Default, [&] {
                          events << QStringLiteral("retry, presented: %1").arg(root->presentedViewController() != nullptr);
                      }});
    root->present(alert, false);
    EXPECT_EQ(alert->titleLabel()->text(), "Save failed");

    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), "Retry")) << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(events.isEmpty()) << "the handler waits for the dismissal";
    KitDriver::tapAlertAction(&scope.window(), "Retry");
    scope.advance(1.0);
    EXPECT_EQ(events, QStringList{"retry, presented: 0"}) << "one run, after the alert left";
}

TEST(AlertController, EscapeAndTheBackdropRunTheCancelAction)
{
    for (auto style : {AlertController::Style::Alert, AlertController::Style::ActionSheet}) {
        KitScope scope;
        auto root = std::make_shared<ViewController>();
        scope.show(root);
        int cancels = 0;
        auto sheet = std::make_shared<AlertController>("Save", QString(), style);
        sheet->addAction({"Save All", AlertAction::Style::Default, {}});
        sheet->addAction({"Cancel", AlertAction::Style::Cancel, [&] { ++cancels; }});
        root->present(sheet, false);
        QTest::keyClick(sheet->view(), Qt::Key_Escape);
        EXPECT_EQ(cancels, 1) << int(style);
        EXPECT_EQ(root->presentedViewController(), nullptr);

        root->present(sheet, false);
        QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(cancels, style == AlertController::Style::ActionSheet ? 2 : 1) << "only an action sheet closes from its backdrop";
    }
}

TEST(AlertController, AnActionSheetWithoutTitleOrMessageStartsWithItsFirstAction)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    for (const QString& title : {QString(), QStringLiteral("Share")}) {
        auto sheet = std::make_shared<AlertController>(title, QString(), AlertController::Style::ActionSheet);
        sheet->addAction({QStringLiteral("Save Image"), AlertAction::Style::Default, {}});
        sheet->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
        root->present(sheet, false);
        QWidget* card = sheet->view()->findChild<QWidget*>("alertCard");
        Button* first = sheet->actionButton(QStringLiteral("Save Image"));
        ASSERT_TRUE(card && first);
        const int gap = first->mapTo(card, QPoint(0, 0)).y();
        if (title.isEmpty()) EXPECT_EQ(gap, 0) << "no empty band above the buttons";
        else EXPECT_GT(gap, 20) << "room for the title";
        sheet->dismiss(false);
    }
}
