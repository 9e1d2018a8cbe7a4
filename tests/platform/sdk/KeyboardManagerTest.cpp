/*
 * Drives KeyboardManager with simulated mouse presses on a real window and checks which widget
 * holds the focus afterwards. The fixture shows and activates the window, then turns on both the
 * manager and its ending of editing on outside presses, so a test starts from that state and
 * switches off what it needs off. Focus is the sole sign of editing here, which is why the window
 * must be active before a check means anything.
 */
#include "platform/sdk/KeyboardManager.h"
#include "tests/platform/sdk/SdkTestScope.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace ornivel;
using ornivel::test::SdkTestScope;

namespace {

// A screen with two fields, a text view, a spin box, a label on a plain panel and a button.
class KeyboardManagerTest : public ::testing::Test {
protected:
    KeyboardManagerTest()
    {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        otherField = new QLineEdit(&window);
        textView = new QPlainTextEdit(&window);
        spinBox = new QSpinBox(&window);
        panel = new QWidget(&window);
        // The panel has no layout of its own, so the label is placed by hand; the minimum height
        // keeps its 10 to 39 vertical span inside the panel.
        panel->setMinimumHeight(60);
        label = new QLabel("Prompt", panel);
        label->setGeometry(10, 10, 100, 30);
        button = new QPushButton("Generate", &window);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(otherField), static_cast<QWidget*>(textView),
                           static_cast<QWidget*>(spinBox), panel, static_cast<QWidget*>(button)})
            layout->addWidget(w);
        window.resize(390, 600);
        window.show();
        window.activateWindow();
        // Without an active window hasFocus() stays false and the focus checks would mislead. A
        // constructor cannot use ASSERT_TRUE, which returns from the function, so a failure here
        // does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

        manager.setEnabled(true);
        manager.setResignsOnTouchOutside(true);
    }

    static void press(QWidget* target, QPoint at = {})
    {
        // A null point stands for the centre, so a press at exactly (0, 0) cannot be asked for.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at.isNull() ? target->rect().center() : at);
    }

    // Declared before the manager so that the log is already redirected when the manager is set
    // up, and is still redirected when the manager is destroyed.
    SdkTestScope scope;
    KeyboardManager manager;
    QWidget window;
    QLineEdit* field = nullptr;
    QLineEdit* otherField = nullptr;
    QPlainTextEdit* textView = nullptr;
    QSpinBox* spinBox = nullptr;
    QWidget* panel = nullptr;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
};

} // namespace

TEST_F(KeyboardManagerTest, APressOutsideTheFieldEndsEditing)
{
    for (QWidget* editing : {static_cast<QWidget*>(field), static_cast<QWidget*>(textView), static_cast<QWidget*>(spinBox)}) {
        editing->setFocus();
        ASSERT_TRUE(editing->hasFocus());
        press(label);
        EXPECT_FALSE(editing->hasFocus()) << editing->metaObject()->className();
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }

    // Pressed on the bare panel, or on the label through its panel (the press a label leaves
    // to its parent): the same.
    field->setFocus();
    // x = 300 lies well to the right of the label, which ends at 109.
    press(panel, {300, 30});
    EXPECT_FALSE(field->hasFocus());
    field->setFocus();
    press(panel, label->geometry().center());
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(KeyboardManagerTest, PressesOnTextInputsKeepEditingWhereItBelongs)
{
    field->setFocus();
    press(field);
    EXPECT_TRUE(field->hasFocus()) << "pressing the field itself";

    press(&window, field->geometry().center());
    EXPECT_TRUE(field->hasFocus()) << "a press that reaches the window over the field is still on the field";

    press(otherField);
    EXPECT_TRUE(otherField->hasFocus()) << "pressing another field moves the editing there";

    textView->setFocus();
    press(textView->viewport());
    EXPECT_TRUE(textView->hasFocus()) << "the text area of a text view is the view";
}

TEST_F(KeyboardManagerTest, PressesInAPopUpLeaveTheFieldEditing)
{
    field->setFocus();
    QMenu menu(&window);
    menu.addAction("Paste");
    menu.popup(window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, menu.rect().center());
    menu.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(KeyboardManagerTest, DoesNothingWhenDisabledOrNotAskedToEndEditing)
{
    manager.setResignsOnTouchOutside(false);
    field->setFocus();
    press(label);
    EXPECT_TRUE(field->hasFocus());

    manager.setResignsOnTouchOutside(true);
    manager.setEnabled(false);
    press(label);
    EXPECT_TRUE(field->hasFocus());

    // One record for each setter call: two from the fixture's constructor and three from this
    // test. Presses add none.
    EXPECT_EQ(scope.log().events(), QStringList({"keyboard.configure", "keyboard.configure", "keyboard.configure",
                                                 "keyboard.configure", "keyboard.configure"}));
    EXPECT_EQ(scope.log().entries().last().flag("enabled"), false);
}
