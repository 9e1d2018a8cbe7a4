// A control that another screen, a sheet or an overlay laid over the window covers takes no press
// by any path (a screen reader's Press, Toggle, ShowMenu or focus, a new slider value, a segment,
// a text field's edit, a shortcut, a key on it) and reads disabled, as a click cannot reach it
// either; the control an overlay shows through its hole stays a control. The covers stand still on the app's clock: a
// presentation caught coming in and one caught on its way out cover as one at rest does.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/platform/kit/KeyControls.h"

#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/views/TextView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QRegion>

#include <memory>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The first three are screens presented by the root controller, at different moments or in
// different styles. The last two are plain widgets laid over the window, which lay() builds and
// lift() hides.
enum class Cover { ComingIn, GoingOut, Sheet, HoleInItsMask, KeysPassage };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Cover.
// Failures then name the cover in words.
void PrintTo(Cover cover, std::ostream* out)
{
    switch (cover) {
    case Cover::ComingIn: *out << "a screen coming in"; break;
    case Cover::GoingOut: *out << "a screen on its way out"; break;
    case Cover::Sheet: *out << "a sheet's backdrop"; break;
    case Cover::HoleInItsMask: *out << "an overlay with a hole in its mask"; break;
    case Cover::KeysPassage: *out << "an overlay the keys pass through"; break;
    }
}

// Null when Qt has no interface for the object. Qt keeps the interface it returns, so callers must
// not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every action a screen reader can ask of the control, Qt's focus included.
void pressEveryWay(QWidget* control)
{
    // A control offers just the parts that suit its kind, and the others come back null, so each
    // part is asked for and checked before use.
    QAccessibleInterface* iface = accessible(control);
    if (!iface) return;
    if (QAccessibleActionInterface* actions = iface->actionInterface()) {
        for (const QString& action : actions->actionNames()) actions->doAction(action);
    }
    // A segmented control's choices are reached as its accessible children and not through its own
    // actions, so each child is pressed as well.
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleActionInterface* segment = iface->child(i)->actionInterface())
            segment->doAction(QAccessibleActionInterface::pressAction());
    // Twelve lies inside the slider's range of 1 to 20 and differs from its starting 7, so a write
    // that got through would show.
    if (QAccessibleValueInterface* value = iface->valueInterface()) value->setCurrentValue(12.0);
    // The three edits do not cancel out. On "42" they would give "typed 42", then "Ryped 42", then
    // "ped 42", so a field that let them through could not end with its old text.
    if (QAccessibleEditableTextInterface* edits = iface->editableTextInterface()) {
        edits->insertText(0, QStringLiteral("typed "));
        edits->replaceText(0, 1, QStringLiteral("R"));
        edits->deleteText(0, 2);
    }
}

// One window with a control of each kind, each placed clear of the others so that nothing but the
// laid cover can hide it. The controls are children of the root's view and the overlay is a child
// of the window, so the bare pointers here own nothing. The scope is declared first and is
// therefore destroyed last, after the controllers.
struct CoveredScreen {
    // Animations are on so that an animated presentation has a middle to be caught in; without
    // them it would be at rest at once.
    KitScope scope{/*animations=*/true};
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<ViewController> above = std::make_shared<ViewController>();
    QWidget* overlay = nullptr;
    Button* button = nullptr;
    Button* shown = nullptr; // what an overlay's hole shows
    Switch* toggle = nullptr;
    Slider* slider = nullptr;
    SegmentedControl* segments = nullptr;
    TextField* seed = nullptr;
    TextView* prompt = nullptr;
    // Raised by both buttons, so a check has to know which one could have been pressed, or reset
    // the count in between.
    int presses = 0;
    int menus = 0;

    CoveredScreen()
    {
        scope.show(root);
        scope.activate();
        QWidget* view = root->view();
        button = placeButton(view, QStringLiteral("generate"), {20, 80, 140, 44});
        button->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++presses; });
        auto* longPress = new LongPressGestureRecognizer(button);
        longPress->addAction([this](GestureRecognizer& g) {
            // A gesture passes through several states; counting its beginning alone makes one long
            // press count as one menu.
            if (g.state() == GestureState::Began) ++menus;
        });
        shown = placeButton(view, QStringLiteral("shown"), {200, 80, 140, 44});
        QObject::connect(shown, &QAbstractButton::clicked, [this] { ++presses; });
        toggle = new Switch(view);
        toggle->setAccessibleName(QStringLiteral("Fixed seed"));
        toggle->setGeometry(20, 150, 60, 32);
        toggle->show();
        slider = new Slider(view);
        slider->setAccessibleName(QStringLiteral("CFG Scale"));
        slider->setRange(1, 20);
        slider->setValue(7);
        slider->setGeometry(20, 200, 300, 32);
        slider->show();
        segments = new SegmentedControl({QStringLiteral("Insert"), QStringLiteral("Remove")}, view);
        segments->setSelectedSegmentIndex(0);
        segments->setGeometry(20, 250, 300, 32);
        segments->show();
        seed = new TextField(view);
        seed->setAccessibleName(QStringLiteral("Seed"));
        seed->setText(QStringLiteral("42"));
        seed->setGeometry(20, 300, 300, 32);
        seed->show();
        prompt = new TextView(view);
        prompt->setAccessibleName(QStringLiteral("Prompt"));
        prompt->setText(QStringLiteral("a kite"));
        prompt->setGeometry(20, 350, 300, 80);
        prompt->show();
        QApplication::processEvents();
    }

    // Leaves out the second button, because two of the covers let it through and it has to be
    // checked apart.
    QList<QWidget*> controls() const { return {button, toggle, slider, segments, seed, prompt}; }

    // Lays one cover and returns with it in place. Events are delivered at the end, but the
    // animation clock is not moved, so a transition stays where it was caught.
    void lay(Cover cover)
    {
        switch (cover) {
        case Cover::ComingIn:
            above->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
            root->present(above, true);
            break;
        case Cover::GoingOut:
            above->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
            // Shown at once and then dismissed with animation, so the cover is caught while
            // leaving and not while arriving.
            root->present(above, false);
            above->dismiss(true);
            break;
        case Cover::Sheet:
            above->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
            root->present(above, false);
            break;
        case Cover::HoleInItsMask:
        case Cover::KeysPassage: {
            overlay = new QWidget(&scope.window());
            // The overlay starts at the window's origin, so the second button's rectangle, mapped
            // to the window, can be cut from the mask without further conversion. The other
            // overlay has no gap and names the same button as its passage instead.
            overlay->setGeometry(scope.window().rect());
            if (cover == Cover::HoleInItsMask)
                overlay->setMask(QRegion(overlay->rect()) - QRegion(QRect(shown->mapTo(&scope.window(), QPoint(0, 0)), shown->size())));
            else
                KeyboardFocus::setPassage(overlay, shown);
            // A child made after its window was shown stays hidden until shown itself, and raising
            // it puts it above the root's view.
            overlay->show();
            overlay->raise();
            break;
        }
        }
        QApplication::processEvents();
    }

    // Takes away whichever cover was laid. The check on the presenting controller avoids
    // dismissing a screen that is no longer presented, and moving the clock on lets a transition
    // caught half way come to its end.
    void lift()
    {
        if (overlay) overlay->hide();
        else if (above->presentingViewController()) above->dismiss(false);
        scope.pass(1.0);
    }
};

class CoveredControl : public ::testing::TestWithParam<Cover> {};

} // namespace

// Tries each covered control by every route, then lifts the cover and repeats a press and the
// edits. The second half matters: controls that never worked at all would pass the first.
TEST_P(CoveredControl, TakesNoPressByAnyPathAndReadsDisabled)
{
    CoveredScreen s;
    s.lay(GetParam());
    // Caught where it is: the clock stands still from here on.
    for (QWidget* control : s.controls()) {
        const char* name = control->metaObject()->className();
        // Rules out a lock of the control's own, so the disabled state read next can be put down
        // to the cover.
        ASSERT_TRUE(UserInteraction::takesTouches(control)) << name << " is locked of its own";
        EXPECT_TRUE(UserInteraction::isCovered(control)) << name << " is not found covered";
        const QAccessible::State state = accessible(control)->state();
        EXPECT_TRUE(state.disabled) << name << " reads as a control under the cover";
        EXPECT_FALSE(state.focusable) << name << " reads focusable under the cover";
        pressEveryWay(control);
        EXPECT_NE(QApplication::focusWidget(), control) << name << " took the focus from under the cover";
    }
    EXPECT_EQ(s.presses, 0) << "a screen reader pressed the covered button";
    EXPECT_EQ(s.menus, 0) << "a screen reader opened the covered button's menu";
    EXPECT_FALSE(s.toggle->isChecked()) << "a screen reader toggled the covered switch";
    EXPECT_FLOAT_EQ(s.slider->value(), 7.0f) << "a screen reader moved the covered slider";
    EXPECT_EQ(s.segments->selectedSegmentIndex(), 0) << "a screen reader chose a covered segment";
    EXPECT_EQ(s.seed->text(), QStringLiteral("42")) << "a screen reader edited the covered text field";
    EXPECT_EQ(s.prompt->text(), QStringLiteral("a kite")) << "a screen reader edited the covered text view";

    // The keys left on it (a screen coming in takes them only once it can), and its shortcut.
    s.button->setFocus(Qt::OtherFocusReason);
    // Return and Space go to the button that was given the focus, while Ctrl+G is its shortcut and
    // needs no focus. All three would raise the same count.
    KitDriver::pressKey(&s.scope.window(), Qt::Key_Return);
    KitDriver::pressKey(&s.scope.window(), Qt::Key_Space);
    KitDriver::pressKey(&s.scope.window(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(s.presses, 0) << "a key or the shortcut pressed the covered button";

    // Holds for the two overlays alone, as a presented screen leaves no control showing through.
    if (s.overlay) {
        // What the hole shows is a control: read as one and pressed.
        EXPECT_FALSE(UserInteraction::isCovered(s.shown));
        EXPECT_FALSE(accessible(s.shown)->state().disabled);
        accessible(s.shown)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(s.presses, 1) << "the control the overlay shows through its hole took no press";
        // Cleared so that the press expected after lifting counts the first button alone.
        s.presses = 0;
    }

    // Uncovered, each is a control again.
    s.lift();
    EXPECT_FALSE(UserInteraction::isCovered(s.button));
    EXPECT_FALSE(accessible(s.button)->state().disabled);
    accessible(s.button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(s.presses, 1) << "the uncovered button took no press";
    for (QWidget* field : {static_cast<QWidget*>(s.seed), static_cast<QWidget*>(s.prompt)}) {
        EXPECT_FALSE(accessible(field)->state().disabled) << field->metaObject()->className() << " reads disabled uncovered";
        // Inserting at 0 puts the text in front, so "42" becomes "new 42" and "a kite" becomes
        // "new a kite".
        accessible(field)->editableTextInterface()->insertText(0, QStringLiteral("new "));
        accessible(field)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(QApplication::focusWidget(), field) << field->metaObject()->className() << " took no focus uncovered";
    }
    EXPECT_EQ(s.seed->text(), QStringLiteral("new 42")) << "the uncovered text field took no edit";
    EXPECT_EQ(s.prompt->text(), QStringLiteral("new a kite")) << "the uncovered text view took no edit";
    // Locked, a field takes no edit either.
    UserInteraction::setEnabled(s.seed, false);
    EXPECT_TRUE(accessible(s.seed)->state().disabled) << "a locked text field reads as a field";
    // The field is uncovered by now, so a refusal here comes from its lock. The text must still be
    // "new 42" from the edit before.
    accessible(s.seed)->editableTextInterface()->insertText(0, QStringLiteral("locked "));
    EXPECT_EQ(s.seed->text(), QStringLiteral("new 42")) << "a screen reader edited a locked text field";
}

INSTANTIATE_TEST_SUITE_P(Covers, CoveredControl,
                         ::testing::Values(Cover::ComingIn, Cover::GoingOut, Cover::Sheet, Cover::HoleInItsMask, Cover::KeysPassage),
                         [](const auto& info) {
                             // GoogleTest allows no spaces or punctuation in these names, so the
                             // phrases from PrintTo cannot serve here.
                             switch (info.param) {
                             case Cover::ComingIn: return "ScreenComingIn";
                             case Cover::GoingOut: return "ScreenGoingOut";
                             case Cover::Sheet: return "SheetBackdrop";
                             case Cover::HoleInItsMask: return "OverlayWithAHole";
                             case Cover::KeysPassage: return "OverlayTheKeysPassThrough";
                             }
                             return "";
                         });
