// Alerts and action sheets: actions run after the alert has gone; cancel from Escape or the backdrop.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/MessageScroll.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

// Presents with the scope's animations switched on, so the tap and the end of the dismissal are
// separate moments: the test looks at the event list between them, then moves time forward and
// looks again.
TEST(AlertController, ActionRunsItsHandlerOnceTheAlertHasGone)
{
    KitScope scope(/*animations=*/true);
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    auto alert = std::make_shared<AlertController>("Save failed", "The picture could not be saved.");
    QStringList events;
    // The cancel handler writes to the same list, so the final comparison would also show a Cancel
    // run by mistake.
    alert->addAction({"Cancel", AlertAction::Style::Cancel, [&] { events << "cancel"; }});
    alert->addAction({"Retry", AlertAction::Style::Default, [&] {
                          // The handler records what root is presenting at the moment it runs. The
                          // bool goes into the text as a number: 1 while the alert is still
                          // presented, 0 once it has gone.
                          events << QStringLiteral("retry, presented: %1").arg(root->presentedViewController() != nullptr);
                      }});
    root->present(alert, false);
    EXPECT_EQ(alert->titleLabel()->text(), "Save failed");

    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), "Retry")) << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(events.isEmpty()) << "the handler waits for the dismissal";
    // A second tap while the first is still being carried out. Its result is not checked, because
    // what matters is that the list ends with one entry, whether or not the tap found a button.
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
        // Counts across both halves of a pass, so the second expectation includes the run caused
        // by Escape.
        int cancels = 0;
        auto sheet = std::make_shared<AlertController>("Save", QString(), style);
        sheet->addAction({"Save All", AlertAction::Style::Default, {}});
        sheet->addAction({"Cancel", AlertAction::Style::Cancel, [&] { ++cancels; }});
        root->present(sheet, false);
        QTest::keyClick(sheet->view(), Qt::Key_Escape);
        EXPECT_EQ(cancels, 1) << int(style);
        EXPECT_EQ(root->presentedViewController(), nullptr);

        // The same controller is presented again after its dismissal, with its actions still in
        // place.
        root->present(sheet, false);
        // The point is in the coordinates of the sheet's view, close to its top left corner, to
        // land on the backdrop and not on the card.
        QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(10, 10));
        // Escape has already brought the count to 1. An action sheet adds a second run and gives
        // 2; an alert ignores the click and stays at 1.
        EXPECT_EQ(cancels, style == AlertController::Style::ActionSheet ? 2 : 1) << "only an action sheet closes from its backdrop";
    }
}

TEST(AlertController, EscapeOnAnAlertWithOneActionRunsItUnlessItDestroys)
{
    struct Case {
        AlertController::Style style;
        QList<AlertAction::Style> actions;
        int ranOnEscape; // the index of the action Escape runs, -1 for none
    };
    using S = AlertAction::Style;
    // With two actions, Escape needs a Cancel: {Default, Cancel} runs index 1, {Default, Default}
    // runs nothing. A lone action stands in for Cancel on an alert unless it is destructive, but
    // not on an action sheet.
    const QList<Case> cases{
        {AlertController::Style::Alert, {S::Default}, 0},
        {AlertController::Style::Alert, {S::Cancel}, 0},
        {AlertController::Style::Alert, {S::Destructive}, -1},
        {AlertController::Style::Alert, {S::Default, S::Default}, -1},
        {AlertController::Style::Alert, {S::Default, S::Cancel}, 1},
        {AlertController::Style::ActionSheet, {S::Default}, -1},
    };
    for (const Case& c : cases) {
        KitScope scope;
        auto root = std::make_shared<ViewController>();
        scope.show(root);
        // Starts at the value the table uses for no action, so a case where Escape does nothing
        // compares equal without special handling.
        int ran = -1;
        auto alert = std::make_shared<AlertController>("Languages", "Change it in the desktop's settings.", c.style);
        // The index is captured by value because the handler runs after the loop has moved on; ran
        // is captured by reference so that the result gets out.
        for (int i = 0; i < c.actions.size(); ++i) alert->addAction({QStringLiteral("Action %1").arg(i), c.actions[i], [&ran, i] { ran = i; }});
        root->present(alert, false);
        const std::string label = QStringLiteral("style %1, %2 actions, first %3").arg(int(c.style)).arg(c.actions.size()).arg(int(c.actions[0])).toStdString();
        // Wherever the keyboard is in the window, twice over.
        for (int press = 0; press < 2; ++press) ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape));
        EXPECT_EQ(ran, c.ranOnEscape) << label;
        // The alert must close exactly when an action ran: index 0 or 1 means nothing is presented
        // any more, -1 means it is still up after both presses.
        EXPECT_EQ(root->presentedViewController() == nullptr, c.ranOnEscape >= 0) << label;
    }
}

TEST(AlertController, AnActionSheetWithoutTitleOrMessageStartsWithItsFirstAction)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    // The message is empty in both passes, so the title alone decides whether there is anything
    // above the buttons.
    for (const QString& title : {QString(), QStringLiteral("Share")}) {
        auto sheet = std::make_shared<AlertController>(title, QString(), AlertController::Style::ActionSheet);
        sheet->addAction({QStringLiteral("Save Image"), AlertAction::Style::Default, {}});
        sheet->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
        root->present(sheet, false);
        QWidget* card = sheet->view()->findChild<QWidget*>("alertCard");
        Button* first = sheet->actionButton(QStringLiteral("Save Image"));
        // Both pointers are used on the next line, so a missing card or button has to stop the
        // test here.
        ASSERT_TRUE(card && first);
        // The button's top edge measured from the top of the card, whatever widgets lie between
        // the two: 0 means the button touches the card's edge.
        const int gap = first->mapTo(card, QPoint(0, 0)).y();
        if (title.isEmpty()) EXPECT_EQ(gap, 0) << "no empty band above the buttons";
        else EXPECT_GT(gap, 20) << "room for the title";
        // Frees root to present the sheet of the next pass.
        sheet->dismiss(false);
    }
}

// The actions are a list for the arrows: an action sheet's go down to its Cancel and back up, an
// alert's two side by side go along the row.
TEST(AlertController, TheArrowsMoveBetweenItsActions)
{
    struct Case {
        const char* name;
        AlertController::Style style;
        QStringList actions;
        Qt::Key forward;
        Qt::Key back;
    };
    const Case cases[] = {
        {"an action sheet", AlertController::Style::ActionSheet, {"Save Image", "Share", "Cancel"}, Qt::Key_Down, Qt::Key_Up},
        {"an alert of two", AlertController::Style::Alert, {"Keep", "Discard"}, Qt::Key_Right, Qt::Key_Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitScope scope;
        auto root = std::make_shared<ViewController>();
        scope.show(root);
        // QApplication::focusWidget() reports a widget of the active window, so the window has to
        // be active before focus is read below.
        scope.window().activateWindow();
        QApplication::setActiveWindow(&scope.window());
        auto sheet = std::make_shared<AlertController>(QStringLiteral("Picture"), QString(), c.style);
        for (const QString& action : c.actions)
            sheet->addAction({action, action == "Cancel" ? AlertAction::Style::Cancel : AlertAction::Style::Default, {}});
        root->present(sheet, false);
        sheet->actionButton(c.actions.first())->setFocus(Qt::TabFocusReason);
        QStringList walked;
        // Presses the key once more than there are steps to take, so the last press tries to go
        // past the end.
        for (qsizetype i = 0; i < c.actions.size(); ++i) {
            KitDriver::pressKey(&scope.window(), c.forward);
            // The text is read as a Qt property, so the focused widget needs no cast to a button
            // type.
            walked << QApplication::focusWidget()->property("text").toString();
        }
        KitDriver::pressKey(&scope.window(), c.back);
        walked << QApplication::focusWidget()->property("text").toString();
        QStringList expected = c.actions.mid(1);
        // For the sheet, mid(1) gives Share, Cancel; the extra press adds Cancel again and the
        // step back adds Share. For the alert of two the walk is Discard, Discard, Keep.
        expected << c.actions.last() << c.actions.at(c.actions.size() - 2);
        EXPECT_EQ(walked, expected) << "the last stays the last";
        sheet->dismiss(false);
    }
}

TEST(AlertController, ActionsAddedOnceItsViewIsMadeAreLaidOutEachInItsOwnPlace)
{
    // Callers style the title (which makes the view) before they add the actions, or recolour
    // the actions afterwards: the buttons must still stand one below the other, each tappable.
    for (auto style : {AlertController::Style::Alert, AlertController::Style::ActionSheet}) {
        KitScope scope;
        auto root = std::make_shared<ViewController>();
        scope.show(root);
        auto alert = std::make_shared<AlertController>(QString(), QString(), style);
        // Called for its effect alone: the view now exists before the first action is added.
        alert->view();
        const QStringList titles{"Save Image", "Copy", "Share", "Cancel"};
        QString ran;
        for (const QString& title : titles)
            alert->addAction({title, title == "Cancel" ? AlertAction::Style::Cancel : AlertAction::Style::Default, [&ran, title] { ran = title; }});
        alert->setActionsTitleColor(Color(QColor(Qt::darkBlue)));
        for (const QString& title : titles) {
            // One alert is presented again for each title, so a button that covers another would
            // show up as the wrong title in ran or as a failed tap.
            root->present(alert, false);
            ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), title)) << int(style) << " " << title.toStdString() << ": "
                                                                           << KitDriver::failureReason().toStdString();
            // The handler waits for the dismissal, so ran is polled and not read straight after
            // the tap. It also leaves root free for the next presentation.
            EXPECT_TRUE(scope.settle([&] { return ran == title; })) << int(style) << " " << title.toStdString();
        }
    }
}

TEST(AlertController, InTheSmallestWindowItsTitleAndActionsStayOnShowAndItsMessageScrolls)
{
    QStringList lines;
    // Forty lines joined by line breaks cannot fit in a window 320 high, whatever the width does
    // to wrapping.
    for (int i = 0; i < 40; ++i) lines << QStringLiteral("A line of the message, number %1.").arg(i + 1);
    for (auto style : {AlertController::Style::Alert, AlertController::Style::ActionSheet}) {
        SCOPED_TRACE(style == AlertController::Style::Alert ? "alert" : "action sheet");
        KitScope scope;
        scope.window().resize(240, 320);
        auto root = std::make_shared<ViewController>();
        scope.show(root);
        auto alert = std::make_shared<AlertController>("Could not save", lines.join(u'\n'), style);
        alert->addAction({"Retry", AlertAction::Style::Default, {}});
        alert->addAction({"Cancel", AlertAction::Style::Cancel, {}});
        root->present(alert, false);
        // Positions mean nothing until layout has run, so this waits for the view to take the
        // window's width of 240 before anything is measured.
        ASSERT_TRUE(runUntil([&] { return alert->view()->isVisible() && alert->view()->width() == 240; }));

        QWidget* window = &scope.window();
        // Maps the view's whole rectangle into the window, so a view that sticks out by part of
        // its height fails too.
        const auto inside = [window](const QWidget* view) {
            return window->rect().contains(QRect(view->mapTo(window, QPoint(0, 0)), view->size()));
        };
        EXPECT_TRUE(inside(alert->titleLabel()));
        for (auto* action : alert->view()->findChildren<Button*>(QStringLiteral("alertAction")))
            EXPECT_TRUE(inside(action)) << action->title().toStdString();
        auto* scroll = alert->view()->findChild<MessageScroll*>();
        ASSERT_NE(scroll, nullptr);
        // Checks the scrolling view and not the label in it, which is meant to be taller than the
        // space it has.
        EXPECT_TRUE(inside(scroll));
        QScrollBar* bar = scroll->verticalScrollBar();
        // With a maximum of 0 the loop below would not send a single event, and the last check
        // would say nothing about scrolling.
        ASSERT_GT(bar->maximum(), 0) << "the message is longer than its room";
        // The limit of 200 ends the loop if wheel events do not move the bar; the check after it
        // then fails instead of the test hanging.
        for (int notch = 0; notch < 200 && bar->value() < bar->maximum(); ++notch)
        {
            // Sent by hand, a wheel event reaches its receiver alone: the scrolling view.
            const QPointF at = scroll->viewport()->rect().center();
            // An angle delta of -120 is one notch of a common wheel, turned so that the content
            // moves towards its end. The pixel delta stays null.
            QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(scroll->viewport(), &wheel);
        }
        // The label's bottom edge in viewport coordinates. With a label 600 high in a viewport of
        // 100, it is at 600 before scrolling and at 100 once the bar has moved by 500, which just
        // meets the limit.
        const int lastLine = alert->messageLabel()->mapTo(scroll->viewport(), QPoint(0, alert->messageLabel()->height())).y();
        EXPECT_LE(lastLine, scroll->viewport()->height()) << "its last line is reached by scrolling";
    }
}
