// The keyboard in a kit window: Tab order and its ring, Escape and Alt+Left, Enter.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/platform/kit/KeyControls.h"

#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/base/ColorContrast.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/views/TextView.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Keys reach a window only while it is the active one.
void activate(Window& window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
}

// A real click: Qt gives the focus by the click's path before the press arrives.
void clickWithMouse(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// A screen whose controls were made in another order than they stand on screen.
class FormScreen : public ViewController {
public:
    Button* bottom = nullptr;
    Button* hidden = nullptr;

protected:
    void viewDidLoad() override
    {
        bottom = placeButton(view(), "generate", {20, 500, 200, 44});
        placeButton(view(), "right", {220, 80, 60, 24}); // a shorter control on the top row
        placeButton(view(), "left", {20, 70, 120, 44});
        auto* prompt = new TextView(view());
        prompt->setObjectName("prompt");
        prompt->setGeometry(20, 200, 300, 100);
        hidden = placeButton(view(), "hidden", {20, 400, 100, 44});
        hidden->hide();
        placeButton(view(), "disabled", {20, 450, 100, 44})->setEnabled(false);
    }
};

TEST(Keyboard, TabWalksDownTheScreenIntoThePromptBoxWithARingFromThePalette)
{
    KitScope scope;
    auto screen = std::make_shared<FormScreen>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);

    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
        walked << focusedName();
    }
    EXPECT_EQ(walked, (QStringList{"left", "right", "prompt", "generate", "left"}))
        << "down the screen, a row left to right, past hidden and disabled controls, round the end";

    KitDriver::pressKey(&window, Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), "generate");

    FocusRing* ring = window.focusRing();
    ASSERT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->target(), screen->bottom);
    EXPECT_TRUE(ring->geometry().contains(screen->bottom->geometry())) << "the ring lies around the control";
    const QImage shot = window.grab().toImage();
    const QColor highlight = window.palette().color(QPalette::Highlight);
    const QPoint onRing = ring->geometry().topLeft() + QPoint(ring->width() / 2, FocusRing::kWidth / 2);
    EXPECT_EQ(shot.pixelColor(onRing).name(), highlight.name()) << "drawn in the palette's highlight colour";

    screen->bottom->clearFocus();
    EXPECT_FALSE(ring->isVisible()) << "the ring goes with the focus";
}

TEST(Keyboard, TabScrollsAControlBelowTheFoldIntoSight)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    auto* area = new QScrollArea(screen->view());
    area->setGeometry(0, 0, 390, 300);
    auto* content = new QWidget;
    content->resize(390, 2000);
    placeButton(content, "top", {20, 20, 100, 44});
    Button* deep = placeButton(content, "deep", {20, 1800, 100, 44});
    area->setWidget(content);
    area->show();
    activate(scope.window());

    KitDriver::pressKey(&scope.window(), Qt::Key_Tab);
    KitDriver::pressKey(&scope.window(), Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "deep");
    EXPECT_FALSE(deep->visibleRegion().isEmpty()) << "scrolled into the viewport";
}

// A pushed screen with a back item of its own, which asks before leaving.
class AskingScreen : public ViewController {
public:
    int asked = 0;

protected:
    void viewDidLoad() override
    {
        auto* back = new Button("Back");
        QObject::connect(back, &Button::clicked, this, [this] { ++asked; });
        navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    }
};

TEST(Keyboard, EscapeAndAltLeftGoBackOneScreenByTheScreensOwnRules)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(root);
    scope.show(nav);
    Window& window = scope.window();

    KitDriver::pressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(nav->viewControllers().size(), 1) << "the root stays";

    auto plain = std::make_shared<ViewController>();
    nav->pushViewController(plain, false);
    KitDriver::pressKey(&window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(nav->topViewController(), root.get()) << "Alt+Left pops a plain pushed screen";

    auto asking = std::make_shared<AskingScreen>();
    nav->pushViewController(asking, false);
    KitDriver::pressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(asking->asked, 1) << "the screen's back item decides";
    EXPECT_EQ(nav->topViewController(), asking.get());
}

TEST(Keyboard, EscapeGoesBackInsideASheetBeforeItClosesIt)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    Window& window = scope.window();
    auto first = std::make_shared<ViewController>();
    auto sheet = std::make_shared<NavigationController>(first);
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    root->present(sheet, false);
    sheet->pushViewController(std::make_shared<ViewController>(), false);

    KitDriver::pressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(sheet->topViewController(), first.get());
    EXPECT_EQ(root->presentedViewController(), sheet.get());

    KitDriver::pressKey(&window, Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));

    // A sheet that is modal in presentation stays.
    auto modal = std::make_shared<ViewController>();
    modal->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    modal->setModalInPresentation(true);
    root->present(modal, false);
    KitDriver::pressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(root->presentedViewController(), modal.get());
}

TEST(Keyboard, EnterPressesTheFocusedButtonElseTheScreensDefaultOne)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    Button* other = placeButton(screen->view(), "other", {20, 20, 100, 44});
    Button* main = placeButton(screen->view(), "main", {20, 100, 100, 44});
    main->setDefault(true);
    int otherClicks = 0, mainClicks = 0;
    QObject::connect(other, &Button::clicked, [&] { ++otherClicks; });
    QObject::connect(main, &Button::clicked, [&] { ++mainClicks; });

    KitDriver::pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(runUntil([&] { return mainClicks == 1; }));

    KitDriver::pressKey(&window, Qt::Key_Tab); // onto "other"
    KitDriver::pressKey(&window, Qt::Key_Enter);
    EXPECT_TRUE(runUntil([&] { return otherClicks == 1; }));
    KitDriver::pressKey(&window, Qt::Key_Space);
    EXPECT_TRUE(runUntil([&] { return otherClicks == 2; }));
    EXPECT_EQ(mainClicks, 1);

    other->clearFocus();
    main->setEnabled(false);
    KitDriver::pressKey(&window, Qt::Key_Return);
    // A press shows at once as the button held down; its click follows on a timer.
    EXPECT_FALSE(main->isDown()) << "a disabled default button is not pressed";
    EXPECT_EQ(mainClicks, 1);
}

TEST(Keyboard, AViewATapRecogniserMakesAControlTakesTabEnterAndSpace)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    auto* backdrop = new QWidget(screen->view()); // closes on a tap: no control
    backdrop->setGeometry(screen->view()->rect());
    backdrop->show();
    auto* backdropTap = new TapGestureRecognizer(backdrop);
    auto* row = new QWidget(backdrop);
    row->setObjectName("row");
    row->setGeometry(20, 100, 300, 44);
    row->show();
    auto* tap = new TapGestureRecognizer(row);
    int rowTaps = 0, backdropTaps = 0;
    tap->addAction([&](GestureRecognizer&) { ++rowTaps; });
    backdropTap->addAction([&](GestureRecognizer&) { ++backdropTaps; });

    KitDriver::pressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "row");
    KitDriver::pressKey(&window, Qt::Key_Return);
    KitDriver::pressKey(&window, Qt::Key_Space);
    EXPECT_EQ(rowTaps, 2);
    EXPECT_EQ(backdropTaps, 0);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "row") << "the backdrop is no stop";
}

} // namespace

TEST(Keyboard, AnOverlayLaidOverTheWindowHoldsTheKeyboard)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(root);
    scope.show(nav);
    Window& window = scope.window();
    activate(window);
    placeButton(root->view(), "behind", {20, 100, 100, 44});
    nav->pushViewController(std::make_shared<ViewController>(), false);
    auto* overlay = new QWidget(&window); // as a consent form lays itself over everything
    overlay->setGeometry(window.rect());
    placeButton(overlay, "consent", {20, 300, 200, 44});
    placeButton(overlay, "decline", {20, 360, 200, 44});
    overlay->show();
    overlay->raise();

    EXPECT_EQ(window.keyboardScope(), overlay);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "consent") << "Tab stays inside the overlay";
    KitDriver::pressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(nav->viewControllers().size(), 2) << "nothing beneath it goes back";

    // Unfocused, the overlay still has the keys first; one it leaves goes nowhere else.
    QApplication::focusWidget()->clearFocus();
    QStringList keys;
    class KeyLog : public QObject {
    public:
        explicit KeyLog(QStringList& keys) : m_keys(keys) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress) m_keys << QKeySequence(static_cast<QKeyEvent*>(event)->key()).toString();
            return false;
        }
        QStringList& m_keys;
    } log(keys);
    overlay->installEventFilter(&log);
    KitDriver::pressKey(&window, Qt::Key_Escape);
    KitDriver::pressKey(&window, Qt::Key_Right);
    EXPECT_EQ(keys, (QStringList{"Esc", "Right"}));
    EXPECT_EQ(nav->viewControllers().size(), 2);
}

// Qt looks for the next control when the focused one is hidden or disabled; that is no Tab, and a
// text field it landed in would begin editing on its own.
TEST(Keyboard, AFocusedControlThatGoesAwayLeavesTheFocusWithTheWindowNotInATextField)
{
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        KitScope scope;
        auto screen = std::make_shared<ViewController>();
        scope.show(screen);
        Window& window = scope.window();
        activate(window);
        Button* done = placeButton(screen->view(), "done", {20, 100, 100, 44});
        auto* field = new TextField(screen->view());
        field->setObjectName("negative");
        field->setGeometry(20, 200, 300, 44);
        field->show();
        int began = 0;
        QObject::connect(field, &TextField::editingDidBegin, [&began] { ++began; });

        KitDriver::pressKey(&window, Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "done");
        if (hide) done->hide();
        else done->setEnabled(false);
        EXPECT_EQ(began, 0);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the keys held nowhere, where a screen reader hears nothing";
        EXPECT_TRUE(window.isActiveWindow());

        KitDriver::pressKey(&window, Qt::Key_Tab);
        EXPECT_EQ(focusedName(), "negative") << "Tab still walks on from the window";
        EXPECT_EQ(began, 1);
    }
}

namespace {

// A prompt box as the screens make one: while it is edited it shows its editing buttons in the
// place of its idle ones, and puts the idle ones back when editing ends with the box empty.
class PromptBoxScreen : public ViewController {
public:
    TextView* prompt = nullptr;
    QWidget* idle = nullptr;
    QWidget* active = nullptr;

protected:
    void viewDidLoad() override
    {
        auto* column = new QVBoxLayout(view());
        column->addWidget(new Button("menu"));
        column->itemAt(0)->widget()->setObjectName("menu");
        prompt = new TextView;
        prompt->setObjectName("prompt");
        prompt->setFixedHeight(80);
        column->addWidget(prompt);
        idle = new QWidget;
        auto* idleRow = new QHBoxLayout(idle);
        for (const char* name : {"random", "fromPhoto", "history"}) {
            auto* button = new Button(name);
            button->setObjectName(name);
            idleRow->addWidget(button);
        }
        active = new QWidget;
        auto* activeRow = new QHBoxLayout(active);
        auto* tags = new Button("tags");
        tags->setObjectName("tags");
        activeRow->addWidget(tags);
        active->hide();
        auto* actions = new QWidget;
        auto* actionRow = new QHBoxLayout(actions);
        actionRow->addWidget(idle);
        actionRow->addWidget(active);
        column->addWidget(actions);
        auto* generate = new Button("generate");
        generate->setObjectName("generate");
        column->addWidget(generate);
        column->addStretch();
        QObject::connect(prompt, &TextView::editingDidBegin, view(), [this] {
            idle->hide();
            active->show();
        });
        QObject::connect(prompt, &TextView::editingDidEnd, view(), [this] {
            if (!prompt->text().isEmpty()) return;
            active->hide();
            idle->show();
        });
        // A random prompt fills the box, which then shows its editing buttons.
        QObject::connect(idle->findChild<Button*>("random"), &Button::clicked, view(), [this] {
            prompt->setText("a random prompt");
            idle->hide();
            active->show();
        });
    }
};

} // namespace

// Leaving a control changes the screen (the box's idle buttons come back): the next stop is read
// from the screen as it is then, not as it was while the box was edited.
TEST(Keyboard, TabOutOfABoxThatChangesTheScreenGoesOnInReadingOrder)
{
    KitScope scope;
    auto screen = std::make_shared<PromptBoxScreen>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    window.setFocus();

    QStringList walked;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
        walked << focusedName();
    }
    EXPECT_EQ(walked, (QStringList{"menu", "prompt", "random", "fromPhoto", "history", "generate", "menu"}));
    EXPECT_EQ(window.focusRing()->target(), QApplication::focusWidget());

    walked.clear();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Backtab));
        walked << focusedName();
    }
    EXPECT_EQ(walked, (QStringList{"generate", "history", "fromPhoto"}));

    // The control used goes away (Random fills the box): Tab goes on from where it stood.
    ASSERT_EQ(focusedName(), "fromPhoto");
    KitDriver::pressKey(&window, Qt::Key_Backtab);
    ASSERT_EQ(focusedName(), "random");
    KitDriver::pressKey(&window, Qt::Key_Space);
    ASSERT_EQ(screen->prompt->text(), "a random prompt");
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "no text field takes the focus on its own";
    KitDriver::pressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "tags") << "the first control where the used one stood, not the top of the screen";

    // With text the box keeps its editing buttons; Tab goes through them.
    screen->prompt->setText("a lighthouse");
    screen->prompt->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    EXPECT_EQ(focusedName(), "tags");
}

TEST(Keyboard, TabIntoAFilledTextPutsTheCaretAtItsEnd)
{
    KitScope scope;
    auto screen = std::make_shared<FormScreen>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    auto* prompt = KitDriver::find<TextView>(screen->view(), "prompt");
    prompt->setText("a lighthouse");
    ASSERT_EQ(prompt->textCursor().position(), 0);

    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "prompt");
    QTest::keyClicks(prompt, " at dusk");
    EXPECT_EQ(prompt->text(), "a lighthouse at dusk") << "typing goes on from the end";

    KitDriver::pressKey(&window, Qt::Key_Tab);
    prompt->moveCursor(QTextCursor::Start);
    KitDriver::pressKey(&window, Qt::Key_Backtab);
    EXPECT_EQ(prompt->textCursor().position(), prompt->text().size()) << "Shift+Tab too";
}

// The control that opened a sheet has the focus again when the sheet goes, with its ring.
TEST(Keyboard, ASheetThatClosesGivesTheFocusBackToTheControlThatOpenedIt)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "first", {20, 20, 100, 44});
    Button* opener = placeButton(screen->view(), "opener", {20, 100, 100, 44});
    QObject::connect(opener, &Button::clicked, screen.get(), [&] {
        auto sheet = std::make_shared<ViewController>();
        sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        placeButton(sheet->view(), "inSheet", {20, 20, 100, 44});
        screen->present(sheet, false);
    });

    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "opener");
    KitDriver::pressKey(&window, Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    // The sheet's first control takes the focus, with its ring: no ring round the whole sheet.
    EXPECT_EQ(focusedName(), "inSheet");
    EXPECT_TRUE(window.focusRing()->isVisible());
    EXPECT_EQ(window.focusRing()->target(), QApplication::focusWidget());
    KitDriver::pressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "inSheet");

    KitDriver::pressKey(&window, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() == nullptr; }));
    EXPECT_EQ(focusedName(), "opener");
    EXPECT_EQ(window.focusRing()->target(), opener);
    EXPECT_TRUE(window.focusRing()->isVisible());
    KitDriver::pressKey(&window, Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), "first") << "Tab walks on from the opener";
}

// A sheet with nothing to stop on (a list that shows only its empty state, a close faded out)
// keeps Tab: the focus never walks onto the dimmed screen beneath, and the faded close is not read.
TEST(Keyboard, TabStaysWithASheetThatHasNoStops)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "beneath", {20, 20, 100, 44});
    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    Button* close = placeButton(sheet->view(), "close", {20, 20, 44, 44});
    close->setEnabled(false);
    auto* fade = new QGraphicsOpacityEffect(close);
    fade->setOpacity(0);
    close->setGraphicsEffect(fade);
    screen->present(sheet, false);
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));

    for (int i = 0; i < 3; ++i) {
        KitDriver::pressKey(&window, Qt::Key_Tab);
        EXPECT_NE(focusedName(), "beneath") << "Tab " << i + 1;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(close);
    EXPECT_TRUE(iface->state().invisible);
}

// An overlay over the whole window that holds the keys itself (a tip) takes the focus without a
// ring round the window, and Tab stays with it.
TEST(Keyboard, AnOverlayWithoutControlsHoldsTheFocusWithoutARingRoundTheWindow)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "beneath", {20, 20, 100, 44});
    auto* tip = new QWidget(&window);
    tip->setObjectName("tip");
    tip->setFocusPolicy(Qt::StrongFocus);
    tip->setGeometry(window.rect());
    tip->show();
    tip->raise();

    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "tip");
    EXPECT_FALSE(window.focusRing()->isVisible());
}

// A control the keyboard used that goes away by itself (a clear button once the text is gone) hands
// the focus and its ring to the control after it, else to the one before it: the next Tab goes on
// from there, not from the top.
TEST(Keyboard, AFocusedControlThatGoesAwayHandsTheRingToItsSuccessor)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "first", {20, 20, 100, 44});
    Button* clear = placeButton(screen->view(), "clear", {20, 100, 100, 44});
    Button* last = placeButton(screen->view(), "last", {20, 180, 100, 44});

    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "clear");
    clear->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedName(), "last");
    EXPECT_EQ(window.focusRing()->target(), last);
    last->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedName(), "first") << "none after it: the one before";
    KitDriver::pressKey(&window, Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), "first") << "the only stop left";
}

// A tip laid over the window, answered on the button that brought it, which then hides for good:
// the overlay that closed does not take the keys to the top before the button hands them on.
TEST(Keyboard, AControlThatGoesAwayAsAnOverlayClosesHandsTheKeysOnNotToTheTop)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "first", {20, 20, 100, 44});
    Button* tip = placeButton(screen->view(), "tip", {20, 100, 44, 44});
    auto* field = new TextField(screen->view());
    field->setObjectName("negative");
    field->setGeometry(20, 160, 300, 44);
    field->show();
    placeButton(screen->view(), "next", {20, 220, 100, 44});

    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "tip");
    auto* overlay = new QWidget(&window);
    overlay->setGeometry(0, 300, window.width(), 100);
    overlay->show();
    overlay->raise();
    overlay->hide();
    tip->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedName(), "next") << "the control after it that types no text";
    EXPECT_FALSE(field->hasFocus());
}

// A control that its own click hides (a clear button once the text is gone), the keys left nowhere
// by that click, hands them on as its Return would: to the control after it, so that the next Tab
// goes on from there, not from the top. The click may hide it at once, as an overlay laid over the
// window closes with it, or a moment later; a click that leaves the keys on a control leaves them.
TEST(Keyboard, AControlThatItsOwnClickHidesHandsTheKeysToTheControlAfterIt)
{
    enum class Hides { AtOnceWithAnOverlay, AMomentLater, KeepingTheKeysInTheBox };
    struct Case {
        const char* name;
        Hides hides;
        const char* keysAfter;
    };
    const Case cases[] = {
        {"hidden at once, an overlay closing with it", Hides::AtOnceWithAnOverlay, "next"},
        {"hidden a moment later", Hides::AMomentLater, "next"},
        {"the keys kept in the box", Hides::KeepingTheKeysInTheBox, "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitScope scope;
        auto screen = std::make_shared<ViewController>();
        scope.show(screen);
        Window& window = scope.window();
        activate(window);
        placeButton(screen->view(), "first", {20, 20, 100, 44});
        auto* box = new TextField(screen->view());
        box->setObjectName("box");
        box->setGeometry(20, 80, 300, 44);
        box->show();
        Button* clear = placeButton(screen->view(), "clear", {20, 140, 44, 44});
        placeButton(screen->view(), "next", {20, 200, 100, 44});
        placeButton(screen->view(), "last", {20, 260, 100, 44});
        // Laid over the window as a box's editing shows one, closed by the click.
        QWidget* overlay = nullptr;
        if (c.hides == Hides::AtOnceWithAnOverlay) {
            overlay = new QWidget(&window);
            overlay->setGeometry(0, 400, window.width(), 100);
            overlay->show();
        }
        QObject::connect(clear, &Button::clicked, clear, [&, hides = c.hides] {
            if (hides != Hides::KeepingTheKeysInTheBox) box->clearFocus();
            if (overlay) overlay->hide();
            if (hides != Hides::AMomentLater) clear->hide();
        });
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(focusedName(), "box");
        // Through the window system's window, as a real click comes: it sees the click first.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, clear->mapTo(&window, clear->rect().center()));
        QCoreApplication::processEvents();
        if (c.hides == Hides::AMomentLater) {
            clear->hide();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.keysAfter));
        KitDriver::pressKey(&window, Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.hides == Hides::KeepingTheKeysInTheBox ? "next" : "last")) << "Tab goes on from there";
    }
}

// A screen pushed from the keyboard takes the focus on its first control, not on the window; back
// again, the focus is on the control that pushed it.
TEST(Keyboard, APushedScreenTakesTheFocusAndGivesItBackToItsOpener)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(root);
    scope.show(nav);
    Window& window = scope.window();
    activate(window);
    placeButton(root->view(), "first", {20, 100, 100, 44});
    Button* open = placeButton(root->view(), "open", {20, 200, 100, 44});
    auto preview = std::make_shared<ViewController>();
    placeButton(preview->view(), "close", {20, 100, 44, 44});
    QObject::connect(open, &Button::clicked, nav.get(), [&] { nav->pushViewController(preview, false); });

    KitDriver::pressKey(&window, Qt::Key_Tab);
    KitDriver::pressKey(&window, Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "open");
    KitDriver::pressKey(&window, Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return nav->topViewController() == preview.get(); }));
    EXPECT_EQ(focusedName(), "close");
    nav->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return nav->topViewController() == root.get(); }));
    EXPECT_EQ(focusedName(), "open");
}

// A back control of a bar item, in a row of its own (a back arrow beside the title), pressed by
// Return or Space while the screens slide, or a screen pushed from elsewhere while the focus is
// on it: its row leaves the window with the screen, and the focus lands on a control on top.
TEST(Keyboard, ABackControlInABarRowPressedByKeyLeavesTheFocusOnAControlOnTop)
{
    enum class Press { Return, Space, PushFromElsewhere };
    for (Press press : {Press::Return, Press::Space, Press::PushFromElsewhere}) {
        SCOPED_TRACE(static_cast<int>(press));
        KitScope scope(true);
        auto root = std::make_shared<ViewController>();
        auto nav = std::make_shared<NavigationController>(root);
        scope.show(nav);
        Window& window = scope.window();
        activate(window);
        Button* open = placeButton(root->view(), "open", {20, 200, 100, 44});
        auto pushed = std::make_shared<ViewController>();
        placeButton(pushed->view(), "pushedFirst", {20, 300, 100, 44});
        Button* further = placeButton(pushed->view(), "further", {20, 400, 100, 44});
        auto* row = new QWidget;
        row->setFixedSize(120, 44);
        auto* back = placeButton(row, "back", {0, 0, 44, 44});
        QObject::connect(back, &Button::clicked, nav.get(), [&] { nav->popViewController(true); });
        pushed->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(row));
        auto next = std::make_shared<ViewController>();
        placeButton(next->view(), "nextFirst", {20, 300, 100, 44});
        QObject::connect(further, &Button::clicked, nav.get(), [&] { nav->pushViewController(next, true); });
        QObject::connect(open, &Button::clicked, nav.get(), [&] { nav->pushViewController(pushed, true); });

        open->setFocus();
        KitDriver::pressKey(&window, Qt::Key_Return);
        ASSERT_TRUE(scope.settle([&] { return nav->topViewController() == pushed.get() && !nav->isTransitioning(); }));
        window.setFocus();
        for (int i = 0; i < 10 && QApplication::focusWidget() != back; ++i) KitDriver::pressKey(&window, Qt::Key_Tab);
        ASSERT_EQ(focusedName(), "back");
        if (press == Press::PushFromElsewhere) QAccessible::queryAccessibleInterface(further)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else KitDriver::pressKey(&window, press == Press::Return ? Qt::Key_Return : Qt::Key_Space);
        ViewController* expected = press == Press::PushFromElsewhere ? static_cast<ViewController*>(next.get()) : root.get();
        ASSERT_TRUE(scope.settle([&] { return nav->topViewController() == expected && !nav->isTransitioning(); }));
        const char* lands = press == Press::PushFromElsewhere ? "nextFirst" : "open";
        EXPECT_TRUE(scope.settle([&] { return focusedName() == lands; })) << focusedName().toStdString();
        scope.pass(1.0);
        EXPECT_EQ(focusedName(), lands) << "and stays there";
    }
}

// A control faded out to nothing cannot be seen, so it takes no Tab stop, key or accessible
// press; once it shows at all it takes them again.
TEST(Keyboard, AControlFadedOutToNothingTakesNoTabKeyOrPress)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "shown", {20, 100, 100, 44});
    auto* box = new QWidget(screen->view());
    box->setGeometry(20, 200, 200, 100);
    box->show();
    Button* faded = placeButton(box, "faded", {0, 0, 100, 44});
    int presses = 0;
    QObject::connect(faded, &Button::clicked, [&] { ++presses; });
    for (QWidget* fading : {static_cast<QWidget*>(faded), box}) {
        auto* effect = new QGraphicsOpacityEffect(fading);
        effect->setOpacity(0.0);
        fading->setGraphicsEffect(effect);
        faded->setFocus();
        KitDriver::pressKey(&window, Qt::Key_Space);
        KitDriver::pressKey(&window, Qt::Key_Return);
        QAccessible::queryAccessibleInterface(faded)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        window.setFocus();
        for (int i = 0; i < 3; ++i) {
            KitDriver::pressKey(&window, Qt::Key_Tab);
            EXPECT_EQ(focusedName(), "shown");
        }
        EXPECT_EQ(presses, 0);
        effect->setOpacity(0.05);
        KitDriver::pressKey(&window, Qt::Key_Tab);
        EXPECT_EQ(focusedName(), "faded") << "seen at all, it is a stop again";
        KitDriver::pressKey(&window, Qt::Key_Space);
        EXPECT_TRUE(runUntil([&] { return presses == 1; }));
        fading->setGraphicsEffect(nullptr);
        presses = 0;
    }
}

// A sheet whose screen takes the focus on its own view as it appears still ends with the focus on
// its first control; an overlay that closes leaves the focus to the first control on top.
TEST(Keyboard, TheFocusEndsOnAControlAfterASheetAppearsAndAnOverlayCloses)
{
    class SelfFocusing : public ViewController {
    protected:
        void viewDidLoad() override
        {
            view()->setFocusPolicy(Qt::StrongFocus);
            placeButton(view(), "close", {20, 20, 44, 44});
        }
        void viewDidAppear(bool animated) override
        {
            ViewController::viewDidAppear(animated);
            view()->setFocus(Qt::OtherFocusReason);
        }
    };
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    auto* overlay = new QWidget(&window);
    overlay->setGeometry(window.rect());
    placeButton(overlay, "consent", {20, 300, 200, 44})->setFocus();
    overlay->show();
    auto sheet = std::make_shared<SelfFocusing>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    screen->present(sheet, false);
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    overlay->raise();
    QCoreApplication::processEvents();
    overlay->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(focusedName(), "close");
}

// A presentation whose whole view takes the keys (an alert's or an action sheet's dimmed backdrop,
// a pop-up that holds Escape) is never a stop: the focus starts on its first control, Tab and
// Shift+Tab go round its controls in reading order, and the ring is never round the backdrop.
TEST(Keyboard, ABackdropThatTakesTheKeysIsNoStopAndTabGoesRoundItsControls)
{
    class KeyHoldingPopup : public ViewController {
    protected:
        void viewDidLoad() override
        {
            view()->setFocusPolicy(Qt::StrongFocus);
            placeButton(view(), "close", {20, 20, 44, 44});
            placeButton(view(), "try", {100, 700, 200, 44});
        }
    };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ViewController>()> make;
        std::vector<std::string> order;
    };
    const auto actionSheet = [] {
        auto sheet = std::make_shared<AlertController>("More Options", QString(), AlertController::Style::ActionSheet);
        sheet->addAction({"Prompt History", AlertAction::Style::Default, {}});
        sheet->addAction({"Cancel", AlertAction::Style::Cancel, {}});
        sheet->setActionsTitleColor(Color(QColor(Qt::black)));
        return sheet;
    };
    const auto alert = [] {
        auto sheet = std::make_shared<AlertController>("Link", "https://example.org", AlertController::Style::Alert);
        sheet->addAction({"Copy Address", AlertAction::Style::Default, {}});
        sheet->addAction({"OK", AlertAction::Style::Cancel, {}});
        return sheet;
    };
    const auto popup = [] {
        auto screen = std::make_shared<KeyHoldingPopup>();
        screen->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        return std::static_pointer_cast<ViewController>(screen);
    };
    const Case cases[] = {
        {"an action sheet", actionSheet, {"Prompt History", "Cancel"}},
        {"an alert", alert, {"OK", "Copy Address"}},
        {"a pop-up holding the keys", popup, {"close", "try"}},
    };
    const auto focusedTitle = [] {
        auto* button = qobject_cast<Button*>(QApplication::focusWidget());
        return (!button ? QString() : button->objectName() == "alertAction" ? button->title() : button->objectName()).toStdString();
    };
    for (const Case& c : cases) {
        KitScope scope;
        auto screen = std::make_shared<ViewController>();
        scope.show(screen);
        Window& window = scope.window();
        activate(window);
        placeButton(screen->view(), "beneath", {20, 20, 100, 44});
        KitDriver::pressKey(&window, Qt::Key_Tab);
        screen->present(c.make(), false);
        ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; })) << c.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(focusedTitle(), c.order[0]) << c.what << ": where it starts";
        const std::string forward[] = {c.order[1], c.order[0], c.order[1]};
        for (int i = 0; i < 3; ++i) {
            KitDriver::pressKey(&window, Qt::Key_Tab);
            EXPECT_EQ(focusedTitle(), forward[i]) << c.what << ": Tab " << i + 1;
            EXPECT_EQ(window.focusRing()->target(), QApplication::focusWidget()) << c.what << ": Tab " << i + 1;
        }
        for (int i = 0; i < 3; ++i) {
            KitDriver::pressKey(&window, Qt::Key_Backtab);
            EXPECT_FALSE(focusedTitle().empty()) << c.what << ": Shift+Tab " << i + 1 << " left the controls for "
                                                   << QApplication::focusWidget()->objectName().toStdString();
            EXPECT_TRUE(window.focusRing()->isVisible()) << c.what << ": Shift+Tab " << i + 1;
            EXPECT_EQ(window.focusRing()->target(), QApplication::focusWidget()) << c.what << ": Shift+Tab " << i + 1;
        }
        KitDriver::pressKey(&window, Qt::Key_Escape);
    }
}

// A scroll view, a full-screen presentation's layer: places that take a click of their own, but
// not the focus from a control clicked inside them: it stays where it was (a control out of
// sight, which focusing anew would scroll to, hands it to the clicked control).
TEST(Keyboard, APlaceAroundAClickedButtonTakesNoFocusFromIt)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    Button* before = placeButton(screen->view(), "before", {20, 20, 100, 44});
    auto* scroll = new ScrollView(screen->view());
    scroll->setObjectName("scroll");
    scroll->setGeometry(20, 100, 300, 200);
    auto* content = new QWidget;
    content->resize(300, 600);
    Button* inScroll = placeButton(content, "inScroll", {20, 20, 100, 44});
    scroll->setContentView(content);
    scroll->show();

    before->setFocus(Qt::TabFocusReason);
    clickWithMouse(inScroll);
    EXPECT_EQ(focusedName(), "before") << "not the scroll view around the button";
    clickWithMouse(scroll->viewport());
    EXPECT_EQ(focusedName(), "scroll") << "a click beside its controls is the scroll view's";

    // A button on a full-screen presentation opens a sheet; as it closes, the focus comes back
    // to a control, never to the presentation's layer.
    auto editor = std::make_shared<ViewController>();
    editor->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    Button* back = placeButton(editor->view(), "back", {20, 20, 100, 44});
    Button* opener = placeButton(editor->view(), "opener", {20, 100, 100, 44});
    QObject::connect(opener, &Button::clicked, editor.get(), [&] {
        auto sheet = std::make_shared<ViewController>();
        sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        Button* done = placeButton(sheet->view(), "done", {20, 20, 100, 44});
        QObject::connect(done, &Button::clicked, sheet.get(), [raw = sheet.get()] { raw->dismiss(false); });
        editor->present(sheet, false);
    });
    screen->present(editor, false);
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() == editor.get(); }));
    back->setFocus(Qt::TabFocusReason);
    clickWithMouse(opener);
    ASSERT_TRUE(runUntil([&] { return editor->presentedViewController() != nullptr; }));
    clickWithMouse(editor->presentedViewController()->view()->findChild<Button*>("done"));
    ASSERT_TRUE(runUntil([&] { return editor->presentedViewController() == nullptr; }));
    EXPECT_EQ(focusedName(), "back") << "where it was when the sheet was opened";
}

// A sheet whose controls come in after it is on show (a panel that fades or slides in once the
// presentation is done) takes the focus on its first control as it comes, not on its container.
TEST(Keyboard, ASheetWhoseControlsComeInLateTakesTheFocusOnItsFirstControl)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    activate(window);
    placeButton(screen->view(), "opener", {20, 300, 200, 44})->setFocus();
    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    auto* panel = new QWidget(sheet->view());
    panel->setGeometry(0, 0, 390, 400);
    auto* fade = new QGraphicsOpacityEffect(panel);
    fade->setOpacity(0.0);
    panel->setGraphicsEffect(fade);
    placeButton(panel, "first", {20, 20, 200, 44});
    screen->present(sheet, false);
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    // The sheet holds the keys itself while its one control is faded out.
    ASSERT_TRUE(runUntil([] { return focusedName() != "opener"; })) << focusedName().toStdString();
    EXPECT_NE(focusedName(), "first");
    fade->setOpacity(1.0);
    EXPECT_TRUE(runUntil([] { return focusedName() == "first"; }, 20'000)) << focusedName().toStdString();
}

// The ring reads against what lies under it: the highlight of either appearance where it does, a
// contrasting colour where it would vanish (the first-run screen's dark purple, its bright accent,
// a mid grey). Measured on the drawn window, the ring's pen against the gap beside the control.
TEST(Keyboard, TheRingStandsOutFromWhatLiesUnderItOnAnyBackground)
{
    const QColor tints[] = {QColor(0x00, 0x62, 0xCC), QColor(0x5A, 0xA9, 0xFF)};
    const QColor backdrops[] = {Qt::white, QColor(0x14, 0x12, 0x18), QColor(0x1B, 0x12, 0x33),
                                QColor(0x7B, 0x4D, 0xFF), QColor(0xB7, 0xB4, 0xBA), QColor(0x67, 0x50, 0xA4)};
    for (const QColor& tint : tints) {
        for (const QColor& backdrop : backdrops) {
            const std::string pair = tint.name().toStdString() + " on " + backdrop.name().toStdString();
            KitScope scope;
            auto screen = std::make_shared<ViewController>();
            scope.show(screen);
            Window& window = scope.window();
            QPalette palette = window.palette();
            palette.setColor(QPalette::Highlight, tint);
            window.setPalette(palette);
            auto* back = new LayerView(screen->view());
            back->layer().setBackgroundColor(backdrop);
            back->setGeometry(screen->view()->rect());
            back->show();
            Button* button = placeButton(back, "go", {40, 200, 200, 44});
            button->setBackgroundColor(QColor(0x7B, 0x4D, 0xFF));
            activate(window);
            ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab)) << pair;
            FocusRing* ring = window.focusRing();
            ASSERT_TRUE(ring->isVisible() && ring->target() == button) << pair;
            const QImage shot = window.grab().toImage();
            const QPoint top = ring->geometry().topLeft() + QPoint(ring->width() / 2, 0);
            const QColor pen = shot.pixelColor(top + QPoint(0, FocusRing::kWidth / 2));
            const QColor gap = shot.pixelColor(top + QPoint(0, FocusRing::kWidth + FocusRing::kGap / 2));
            EXPECT_EQ(gap.name(), backdrop.name()) << pair << ": the gap shows what lies under the ring";
            EXPECT_GE(ColorContrast::ratio(pen, gap), FocusRing::kLeastContrast) << pair << ": drawn in " << pen.name().toStdString();
            if (ColorContrast::ratio(tint, backdrop) >= FocusRing::kLeastContrast)
                EXPECT_EQ(pen.name(), tint.name()) << pair << ": the highlight where it reads";
        }
    }
}

// A control whose visible shape is a card inset in it has the ring round the card, as round as it.
TEST(Keyboard, TheRingFramesTheViewAControlNamesAsItsShape)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    Window& window = scope.window();
    Button* row = placeButton(screen->view(), "row", {0, 100, 390, 124});
    auto* card = new LayerView(row);
    card->layer().setCornerRadius(20);
    card->setGeometry(16, 6, 358, 112);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->show();
    FocusRing::setFrame(row, card);
    activate(window);
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    FocusRing* ring = window.focusRing();
    ASSERT_EQ(ring->target(), row);
    const int margin = FocusRing::kWidth + FocusRing::kGap;
    const QRect cardInWindow(card->mapTo(&window, QPoint()), card->size());
    EXPECT_EQ(ring->geometry(), cardInWindow.adjusted(-margin, -margin, margin, margin));
}
