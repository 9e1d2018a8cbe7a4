// What assistive technology reads of the kit's controls: a role that says what each is, its
// name (an icon's label, a title, or what a cell or card shows), its state and a slider's value,
// and that pressing it through the accessibility interface does what a click does.
#include "platform/kit/base/AccessibleName.h"
#include "tests/support/AccessibilityChecks.h"
#include "tests/support/KitScope.h"

#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/CheckBox.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/TabBarItem.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/views/TextView.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object)
{
    QAccessibleInterface* iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

Image icon()
{
    QImage bitmap(24, 24, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::black);
    return Image(bitmap, 1.0);
}

// A screen of the kit's controls, laid out in a column.
struct Controls {
    KitScope scope;
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    QVBoxLayout* column = nullptr;

    Controls()
    {
        column = new QVBoxLayout(screen->view());
    }
    template <typename T>
    T* add(T* widget)
    {
        column->addWidget(widget);
        return widget;
    }
    void show()
    {
        scope.show(screen);
        QApplication::processEvents();
    }
};

// The layer a presented screen is shown in, read as its dialog.
QWidget* presentationOf(ViewController& screen)
{
    QWidget* layer = screen.view();
    while (layer && !qobject_cast<PresentationLayer*>(layer)) layer = layer->parentWidget();
    return layer;
}

QWidget* card(const QStringList& texts, int* taps)
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    for (const QString& text : texts) layout->addWidget(new Label(text));
    (new TapGestureRecognizer(view))->addAction([taps](GestureRecognizer&) { ++*taps; });
    return view;
}

} // namespace

TEST(Accessibility, ButtonsAndCardsSayWhatTheyAreAndWhatTheyDo)
{
    Controls controls;
    auto* history = controls.add(new Button);
    history->setImage(icon());
    history->setAccessibleName(QStringLiteral("Prompt history"));
    auto* generate = controls.add(new Button(QStringLiteral("Generate")));
    auto* off = controls.add(new Button(QStringLiteral("Save")));
    off->setEnabled(false);
    auto* chip = controls.add(new Button(QStringLiteral("Anime")));
    chip->setSelected(true);
    int taps = 0;
    QWidget* settings = controls.add(card({QStringLiteral("Advanced Settings"), QStringLiteral("Steps, CFG, Seed")}, &taps));
    auto* fixed = controls.add(new Switch);
    fixed->setAccessibleName(QStringLiteral("Fixed seed"));
    auto* caption = controls.add(new Label(QStringLiteral("Describe your picture")));
    controls.show();

    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    };
    const QList<Case> cases{
        {history, QAccessible::Button, QStringLiteral("Prompt history")},
        {generate, QAccessible::Button, QStringLiteral("Generate")},
        {off, QAccessible::Button, QStringLiteral("Save")},
        {chip, QAccessible::Button, QStringLiteral("Anime")},
        {settings, QAccessible::Button, QStringLiteral("Advanced Settings, Steps, CFG, Seed")},
        {fixed, QAccessible::CheckBox, QStringLiteral("Fixed seed")},
        {caption, QAccessible::StaticText, QStringLiteral("Describe your picture")},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* iface = accessible(c.widget);
        ASSERT_TRUE(iface) << c.name.toStdString();
        EXPECT_EQ(iface->role(), c.role) << c.name.toStdString();
        EXPECT_EQ(iface->text(QAccessible::Name), c.name);
    }
    EXPECT_TRUE(accessible(off)->state().disabled);
    EXPECT_TRUE(accessible(chip)->state().selected);
    EXPECT_FALSE(accessible(generate)->state().selected);
    EXPECT_TRUE(accessible(settings)->state().focusable);
    fixed->setChecked(true);
    EXPECT_TRUE(accessible(fixed)->state().checked);
    EXPECT_TRUE(AccessibilityChecks::unnamedControls(&controls.scope.window()).isEmpty())
        << AccessibilityChecks::unnamedControls(&controls.scope.window()).join('\n').toStdString();

    // Pressing through the interface is a click: the card's tap runs, the button is clicked.
    accessible(settings)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    QSignalSpy clicked(generate, &QAbstractButton::clicked);
    accessible(generate)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);

    // An icon without a label is what the check finds.
    history->setAccessibleName(QString());
    const QStringList problems = AccessibilityChecks::unnamedControls(&controls.scope.window());
    ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems.first().contains(QStringLiteral("no name")));
}

TEST(Accessibility, ADimThatClosesOnATapIsNoButton)
{
    Controls controls;
    controls.show();
    int taps = 0;
    auto* dim = new QWidget(controls.screen->view());
    dim->setGeometry(controls.screen->view()->rect());
    (new TapGestureRecognizer(dim))->addAction([&taps](GestureRecognizer&) { ++taps; });
    dim->show();
    EXPECT_NE(accessible(dim)->role(), QAccessible::Button);
    EXPECT_TRUE(nameOf(dim).isEmpty());
    EXPECT_TRUE(AccessibilityChecks::unnamedControls(&controls.scope.window()).isEmpty());
}

TEST(Accessibility, CellsAreListItemsNamedByWhatTheyShow)
{
    Controls controls;
    auto* cell = controls.add(new CollectionViewCell);
    cell->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(cell);
    layout->addWidget(new Label(QStringLiteral("Style")));
    layout->addWidget(new Label(QStringLiteral("Anime")));
    auto* remove = new Button;
    remove->setImage(icon());
    remove->setAccessibleName(QStringLiteral("Remove"));
    layout->addWidget(remove);
    auto* hidden = new Label(QStringLiteral("New"));
    layout->addWidget(hidden);
    hidden->hide();
    controls.show();

    QAccessibleInterface* iface = accessible(cell);
    EXPECT_EQ(iface->role(), QAccessible::ListItem);
    // The labels on show, in reading order; the nested button speaks for itself.
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Style, Anime"));
    EXPECT_TRUE(iface->state().selectable);
    EXPECT_FALSE(iface->state().selected);
    cell->setSelected(true);
    EXPECT_TRUE(iface->state().selected);
    cell->setAccessibleName(QStringLiteral("Anime style"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Anime style"));
}

// A tool tip takes markup, so one that shows text from outside is written as markup; a screen
// reader reads the text it shows, never its tags.
TEST(Accessibility, AToolTipWrittenAsMarkupReadsAsItsText)
{
    Controls controls;
    auto* chip = controls.add(new CollectionViewCell);
    chip->setFocusPolicy(Qt::TabFocus);
    (new QVBoxLayout(chip))->addWidget(new Label(QStringLiteral("still life")));
    chip->setToolTip(QStringLiteral("<p>still life &amp; flowers</p>"));
    auto* unnamed = controls.add(new Button);
    unnamed->setImage(icon());
    unnamed->setToolTip(QStringLiteral("<p>Fish &amp; chips</p>"));
    controls.show();

    EXPECT_EQ(accessible(chip)->text(QAccessible::Description), QStringLiteral("still life & flowers"));
    EXPECT_EQ(nameOf(unnamed), QStringLiteral("Fish & chips")) << "a name taken from its tool tip";
}

// Zero-width spaces, soft hyphens and word joiners only tell the drawing where a line may break;
// what a screen reader reads is the plain text, whatever the view and the format of its text.
TEST(Accessibility, TheMarksWhereALineMayBreakAreNotRead)
{
    const QString drawn = QStringLiteral("/\u200btmp/\u200bset\u00adtings\u2060.json");
    const QString plain = QStringLiteral("/tmp/settings.json");
    Controls controls;
    auto* text = controls.add(new Label(drawn));
    auto* rich = controls.add(new Label(QStringLiteral("<b>") + drawn + QStringLiteral("</b>")));
    rich->setTextFormat(Qt::RichText);
    auto* button = controls.add(new Button(drawn));
    auto* cell = controls.add(new CollectionViewCell);
    cell->setFocusPolicy(Qt::TabFocus);
    (new QVBoxLayout(cell))->addWidget(new Label(drawn));
    auto* tipped = controls.add(new Button);
    tipped->setImage(icon());
    tipped->setToolTip(drawn);
    controls.show();

    for (QWidget* view : std::initializer_list<QWidget*>{text, rich, button, cell, tipped})
        EXPECT_EQ(nameOf(view), plain) << view->metaObject()->className();
}

// A picture cell the keyboard stops on (a result's thumbnail, chosen by Return) is pressed by a
// screen reader as by the keyboard; one that is only shown offers nothing to press.
TEST(Accessibility, APictureCellTheKeyboardChoosesCanBePressed)
{
    Controls controls;
    auto* thumbnail = controls.add(new CollectionViewCell);
    thumbnail->setFocusPolicy(Qt::TabFocus);
    thumbnail->setMinimumSize(40, 40);
    Accessibility::setRole(thumbnail, Accessibility::Role::Image);
    thumbnail->setAccessibleName(QStringLiteral("Result 2 of 2"));
    auto* shown = controls.add(new CollectionViewCell);
    Accessibility::setRole(shown, Accessibility::Role::Image);
    shown->setAccessibleName(QStringLiteral("Result 1 of 2"));
    int clicks = 0;
    struct Clicks : QObject {
        int* count;
        explicit Clicks(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease) ++*count;
            return false;
        }
    } counter(&clicks);
    thumbnail->installEventFilter(&counter);
    controls.show();

    QAccessibleInterface* iface = accessible(thumbnail);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
    ASSERT_TRUE(iface->actionInterface());
    EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
    QAccessibleActionInterface* passive = accessible(shown)->actionInterface();
    EXPECT_FALSE(passive && passive->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST(Accessibility, ASliderTellsItsValueAndTakesOneAsTheUsers)
{
    Controls controls;
    auto* slider = controls.add(new Slider);
    slider->setAccessibleName(QStringLiteral("CFG Scale"));
    slider->setRange(1, 20);
    slider->setSingleStep(0.5f);
    slider->setValue(7.5f);
    controls.show();

    QAccessibleInterface* iface = accessible(slider);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("CFG Scale"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("7.5"));
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 0.5);

    QSignalSpy changed(slider, &Slider::valueChanged);
    QSignalSpy finished(slider, &Slider::editingFinished);
    value->setCurrentValue(12.0);
    EXPECT_FLOAT_EQ(slider->value(), 12.0f);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(changed.first().first().toFloat(), 12.0f);
    EXPECT_EQ(finished.count(), 1);
    // Outside the range it is kept inside, as a drag would.
    value->setCurrentValue(99.0);
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
}

TEST(Accessibility, SegmentsAreRadioButtonsAndTabsArePageTabs)
{
    Controls controls;
    auto* tools = controls.add(new SegmentedControl({QStringLiteral("Brush"), QStringLiteral("Eraser")}));
    tools->setSelectedSegmentIndex(0);
    auto* bar = controls.add(new TabBar);
    bar->setMinimumHeight(50);
    QList<TabBarItem*> items;
    for (const QString& label : {QStringLiteral("Home"), QStringLiteral("Tools")}) {
        auto* item = new TabBarItem(bar);
        item->setImage(icon());
        item->setAccessibilityLabel(label);
        items << item;
    }
    bar->setItems(items);
    bar->setSelectedIndex(0);
    controls.show();

    QAccessibleInterface* group = accessible(tools);
    ASSERT_EQ(group->childCount(), 2);
    QAccessibleInterface* brush = group->child(0);
    QAccessibleInterface* eraser = group->child(1);
    EXPECT_EQ(brush->role(), QAccessible::RadioButton);
    EXPECT_EQ(brush->text(QAccessible::Name), QStringLiteral("Brush"));
    EXPECT_EQ(eraser->text(QAccessible::Name), QStringLiteral("Eraser"));
    EXPECT_TRUE(brush->state().checked);
    EXPECT_FALSE(eraser->state().checked);
    EXPECT_EQ(group->indexOfChild(eraser), 1);
    EXPECT_EQ(brush->parent(), group);
    QSignalSpy chosen(tools, &SegmentedControl::valueChanged);
    eraser->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 1);
    EXPECT_TRUE(eraser->state().checked);
    EXPECT_FALSE(brush->state().checked);

    QWidget* home = bar->findChild<QWidget*>(QStringLiteral("tabBarItem0"));
    QWidget* second = bar->findChild<QWidget*>(QStringLiteral("tabBarItem1"));
    ASSERT_TRUE(home && second);
    EXPECT_EQ(accessible(home)->role(), QAccessible::PageTab);
    EXPECT_EQ(nameOf(home), QStringLiteral("Home"));
    EXPECT_EQ(nameOf(second), QStringLiteral("Tools"));
    EXPECT_TRUE(accessible(home)->state().selected);
    EXPECT_FALSE(accessible(second)->state().selected);
    bar->setSelectedIndex(1);
    EXPECT_TRUE(accessible(second)->state().selected);
}

TEST(Accessibility, AViewThatBecomesAControlAfterBeingReadIsReadAsOne)
{
    Controls controls;
    auto* picture = controls.add(new QWidget);
    picture->setFixedSize(40, 40);
    picture->setAccessibleName(QStringLiteral("View full screen"));
    controls.column->addStretch(1);
    controls.show();
    // Read while still a plain view, as a screen reader running all along would have.
    ASSERT_NE(accessible(picture)->role(), QAccessible::Button);
    int taps = 0;
    (new TapGestureRecognizer(picture))->addAction([&taps](GestureRecognizer&) { ++taps; });
    EXPECT_EQ(accessible(picture)->role(), QAccessible::Button);
    EXPECT_EQ(nameOf(picture), QStringLiteral("View full screen"));
    accessible(picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

// A screen reader presses whatever control it is on: a switch and a check box each take its Press
// as a click, flipping once a press, and its Toggle alike. (A row of segments is pressed on a
// segment, as SegmentsAreRadioButtonsAndTabsArePageTabs reads it.)
TEST(Accessibility, ASwitchAndACheckBoxArePressedOnceAPress)
{
    Controls controls;
    auto* toggle = controls.add(new Switch);
    toggle->setAccessibleName(QStringLiteral("Ask when downloading"));
    auto* box = controls.add(new CheckBox(QStringLiteral("Fixed")));
    controls.show();
    QSignalSpy switched(toggle, &Switch::valueChanged);
    QSignalSpy ticked(box, &CheckBox::valueChanged);

    struct Case {
        const char* what;
        QWidget* control;
        QSignalSpy* told;
        std::function<int()> state;
    };
    const QList<Case> cases{
        {"switch", toggle, &switched, [toggle] { return int(toggle->isOn()); }},
        {"check box", box, &ticked, [box] { return int(box->isChecked()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleActionInterface* actions = accessible(c.control)->actionInterface();
        ASSERT_TRUE(actions);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction())) << actions->actionNames().join(u',').toStdString();
        for (const QString& way : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
            SCOPED_TRACE(way.toStdString());
            const int before = c.state();
            const qsizetype told = c.told->count();
            actions->doAction(way);
            EXPECT_EQ(c.told->count(), told + 1);
            EXPECT_EQ(c.state(), 1 - before) << "once, as a click";
        }
    }
}

// An icon button that a screen gives the role of a toggle (a favourite's heart, a pin) reads with
// a role that tells on or off, and its selected picture as on.
TEST(Accessibility, AnIconToggleTellsWhetherItIsOn)
{
    Controls controls;
    auto* heart = controls.add(new Button);
    heart->setImage(icon());
    heart->setAccessibleName(QStringLiteral("Favourite"));
    Accessibility::setRole(heart, Accessibility::Role::ToggleButton);
    QObject::connect(heart, &QAbstractButton::clicked, heart, [heart] { heart->setSelected(!heart->isSelected()); });
    controls.show();

    QAccessibleInterface* iface = accessible(heart);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    ASSERT_TRUE(iface->actionInterface());
    EXPECT_EQ(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(heart->isSelected());
    EXPECT_TRUE(accessible(heart)->state().checked);
}

// A lock that lets touches through (the view or a view around it transparent to the mouse)
// holds for a screen reader too: every kind of control reads as disabled, is no stop, and its
// press, toggle or value does nothing.
TEST(Accessibility, ALockedControlReadsDisabledAndTakesNoPress)
{
    Controls controls;
    int taps = 0;
    auto* button = controls.add(new Button(QStringLiteral("Generate")));
    QObject::connect(button, &QAbstractButton::clicked, [&taps] { ++taps; });
    QWidget* view = controls.add(card({QStringLiteral("Generate")}, &taps));
    auto* toggle = controls.add(new Switch);
    toggle->setAccessibleName(QStringLiteral("Fixed seed"));
    QObject::connect(toggle, &QAbstractButton::clicked, [&taps] { ++taps; });
    auto* box = new QWidget;
    auto* inner = new Button(QStringLiteral("Done"), box);
    QObject::connect(inner, &QAbstractButton::clicked, [&taps] { ++taps; });
    controls.add(box);
    auto* slider = controls.add(new Slider);
    slider->setAccessibleName(QStringLiteral("CFG Scale"));
    slider->setRange(1, 20);
    slider->setValue(7);
    auto* segments = controls.add(new SegmentedControl({QStringLiteral("Insert"), QStringLiteral("Remove")}));
    segments->setSelectedSegmentIndex(0);
    controls.show();
    for (QWidget* locked : {static_cast<QWidget*>(button), view, static_cast<QWidget*>(toggle), box, static_cast<QWidget*>(slider),
                            static_cast<QWidget*>(segments)})
        UserInteraction::setEnabled(locked, false);

    struct Case {
        const char* what;
        QAccessibleInterface* iface;
    };
    const QList<Case> cases{
        {"button", accessible(button)}, {"tapped view", accessible(view)}, {"switch", accessible(toggle)},
        {"button inside a locked view", accessible(inner)}, {"slider", accessible(slider)},
        {"segment", accessible(segments)->child(1)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.iface) << c.what;
        EXPECT_TRUE(c.iface->state().disabled) << c.what;
        EXPECT_FALSE(c.iface->state().focusable) << c.what;
        if (QAccessibleActionInterface* actions = c.iface->actionInterface())
            for (const QString& action : actions->actionNames()) actions->doAction(action);
    }
    accessible(slider)->valueInterface()->setCurrentValue(12.0);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    EXPECT_EQ(segments->selectedSegmentIndex(), 0);

    // Let go, each is a control again.
    UserInteraction::setEnabled(button, true);
    EXPECT_FALSE(accessible(button)->state().disabled);
    accessible(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

// A sheet of choices read by its heading reads by a text of its own, never by a choice's title
// that happens to stand highest (a sheet of option cards under an icon).
TEST(Accessibility, ASheetIsNotNamedAfterTheChoiceOnTop)
{
    Controls controls;
    controls.scope.window().setWindowTitle(QStringLiteral("Ornivel"));
    controls.show();
    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    auto* column = new QVBoxLayout(sheet->view());
    int taps = 0;
    column->addWidget(card({QStringLiteral("Upscale")}, &taps));
    column->addWidget(new Button(QStringLiteral("Fix Face")));
    controls.screen->present(sheet, false);
    QApplication::processEvents();
    QWidget* layer = presentationOf(*sheet);
    ASSERT_TRUE(layer);
    EXPECT_EQ(nameOf(layer), QStringLiteral("Ornivel"));

    auto* heading = new Label(QStringLiteral("Make it better"));
    column->addWidget(heading);
    heading->show();
    QApplication::processEvents();
    EXPECT_EQ(nameOf(layer), QStringLiteral("Make it better"));
}

// A sheet with neither a title nor a heading (an action sheet of buttons) reads as the name its
// screen gives it, not as the window.
TEST(Accessibility, ASheetWithoutATitleOrHeadingReadsAsItsScreensName)
{
    Controls controls;
    controls.scope.window().setWindowTitle(QStringLiteral("Ornivel"));
    controls.show();
    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    new Button(QStringLiteral("Copy"), sheet->view());
    sheet->view()->setAccessibleName(QStringLiteral("Share"));
    controls.screen->present(sheet, false);
    QApplication::processEvents();
    QWidget* layer = presentationOf(*sheet);
    ASSERT_TRUE(layer);
    EXPECT_EQ(accessible(layer)->role(), QAccessible::Dialog);
    EXPECT_EQ(nameOf(layer), QStringLiteral("Share"));
}

// A cell that only frames a control (a sample's picture) is no stop and no silent item of its
// own: Tab and the screen reader reach the picture. The places that hold controls (a collection,
// a scrolling view, a screen) are no stops either, and read as focusable only while focused.
TEST(Accessibility, AFrameAroundAControlAndThePlacesAroundThemAreNoStops)
{
    Controls controls;
    auto* cell = controls.add(new CollectionViewCell);
    cell->setFocusPolicy(Qt::TabFocus);
    cell->setFixedSize(120, 120);
    auto* picture = new QWidget(cell);
    picture->setGeometry(0, 0, 120, 120);
    picture->setAccessibleName(QStringLiteral("Sample picture 1 of 2"));
    int taps = 0;
    (new TapGestureRecognizer(picture))->addAction([&taps](GestureRecognizer&) { ++taps; });
    auto* named = controls.add(new CollectionViewCell);
    named->setFocusPolicy(Qt::TabFocus);
    (new QVBoxLayout(named))->addWidget(new Label(QStringLiteral("Outpaint")));
    // A result page: named, with a picture over all of it that opens full screen.
    auto* page = controls.add(new CollectionViewCell);
    page->setFocusPolicy(Qt::TabFocus);
    page->setFixedSize(200, 200);
    page->setAccessibleName(QStringLiteral("Result 1 of 1: a red fox in the snow"));
    auto* full = new QWidget(page);
    full->setGeometry(4, 4, 192, 192);
    full->setAccessibleName(QStringLiteral("View full screen"));
    (new TapGestureRecognizer(full))->addAction([&taps](GestureRecognizer&) { ++taps; });
    auto* strip = controls.add(new CollectionView(std::make_unique<FlowLayout>()));
    controls.show();

    const QList<QWidget*> order = KeyboardFocus::tabOrder(controls.screen->view());
    EXPECT_TRUE(order.contains(picture));
    EXPECT_FALSE(order.contains(cell));
    EXPECT_TRUE(order.contains(named)) << "a cell that shows text of its own is a stop";
    EXPECT_TRUE(order.contains(full));
    EXPECT_FALSE(order.contains(page)) << "one ring round the picture, not two";
    EXPECT_FALSE(accessible(cell)->state().focusable);
    EXPECT_EQ(accessible(named)->role(), QAccessible::ListItem);
    EXPECT_FALSE(accessible(strip)->state().focusable);
    EXPECT_FALSE(accessible(controls.screen->view())->state().focusable);
    const QStringList problems = AccessibilityChecks::unnamedControls(&controls.scope.window());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// A text field no screen names reads by its placeholder, as a person reads it; a given name stays.
TEST(Accessibility, ATextFieldWithoutANameReadsByItsPlaceholder)
{
    Controls controls;
    auto* search = controls.add(new TextField);
    search->setPlaceholderText(QStringLiteral("Search"));
    auto* prompt = controls.add(new TextView);
    prompt->setPlaceholderText(QStringLiteral("What do you want to create ?"));
    prompt->setAccessibleName(QStringLiteral("Prompt"));
    controls.show();
    EXPECT_EQ(nameOf(search), QStringLiteral("Search"));
    EXPECT_EQ(nameOf(prompt), QStringLiteral("Prompt"));
    EXPECT_TRUE(AccessibilityChecks::unnamedControls(&controls.scope.window()).isEmpty());
    // A multi-line field is one control: its viewport reads as neither focused nor focusable.
    controls.scope.window().activateWindow();
    QApplication::setActiveWindow(&controls.scope.window());
    prompt->setFocus();
    ASSERT_TRUE(prompt->hasFocus());
    EXPECT_FALSE(accessible(prompt->viewport())->state().focused);
    EXPECT_FALSE(accessible(prompt->viewport())->state().focusable);
}

// A view given its role first (a theme card, a radio button) and its tap afterwards is pressed
// and reached as the control it became.
TEST(Accessibility, AViewGivenARoleBeforeItsTapIsReadAsTheControlItBecame)
{
    Controls controls;
    auto* card = controls.add(new QWidget);
    card->setFixedSize(80, 80);
    (new QVBoxLayout(card))->addWidget(new Label(QStringLiteral("Dark")));
    Accessibility::setRole(card, Accessibility::Role::RadioButton);
    controls.show();
    ASSERT_EQ(accessible(card)->role(), QAccessible::RadioButton);
    int taps = 0;
    (new TapGestureRecognizer(card))->addAction([&taps](GestureRecognizer&) { ++taps; });
    Accessibility::setSelected(card, true);
    QAccessibleInterface* iface = accessible(card);
    EXPECT_EQ(iface->role(), QAccessible::RadioButton);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Dark"));
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_TRUE(iface->state().checked);
    ASSERT_TRUE(iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
}

// A scroll view holding the focus for its arrow keys (after a click beside its controls) is read
// by its screen, not as a nameless filler; the list it may be reads as a list all the same.
TEST(Accessibility, AFocusedScrollViewReadsAsASectionOfItsScreen)
{
    Controls controls;
    controls.screen->setTitle(QStringLiteral("Settings"));
    auto* scroll = controls.add(new ScrollView);
    auto* content = new QWidget;
    content->resize(300, 900);
    new Button(QStringLiteral("Pin Seed"), content);
    scroll->setContentView(content);
    auto* strip = controls.add(new CollectionView(std::make_unique<FlowLayout>()));
    controls.show();

    strip->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(accessible(strip)->role(), QAccessible::List);
    EXPECT_EQ(accessible(scroll)->role(), QAccessible::Client) << "unfocused, a place the reader passes by";
    scroll->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(accessible(scroll)->role(), QAccessible::Section);
    EXPECT_EQ(accessible(scroll)->text(QAccessible::Name), QStringLiteral("Settings"));

    // A page of a navigation in a sheet, titled only in the bar, reads by that title.
    auto page = std::make_shared<ViewController>();
    auto* pageScroll = new ScrollView(page->view());
    pageScroll->setGeometry(0, 0, 300, 300);
    pageScroll->setContentView(new QWidget);
    page->navigationItem()->setTitleView(new Label(QStringLiteral("Pins")));
    auto navigation = std::make_shared<NavigationController>(page);
    navigation->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    controls.screen->present(navigation, false);
    QApplication::processEvents();
    pageScroll->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(accessible(pageScroll)->text(QAccessible::Name), QStringLiteral("Pins"));
}

// A control that a long press (the Menu key, a right-click) opens more of offers that as a second
// action beside its press, once each.
TEST(Accessibility, AControlWithALongPressOffersItsMenuAsAnAction)
{
    Controls controls;
    int taps = 0;
    int presses = 0;
    QWidget* save = controls.add(card({QStringLiteral("Save")}, &taps));
    (new LongPressGestureRecognizer(save))->addAction([&presses](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Began) ++presses;
    });
    QWidget* plain = controls.add(card({QStringLiteral("Share")}, &taps));
    controls.show();

    QAccessibleActionInterface* actions = accessible(save)->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->actionNames().mid(0, 2), (QStringList{QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
    EXPECT_FALSE(accessible(plain)->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 0);
    UserInteraction::setEnabled(save, false);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(presses, 1) << "a locked control opens nothing";
}

// A page that frames one picture is no stop of its own, whatever share of it the picture's shape
// covers (a portrait picture in a square page).
TEST(Accessibility, APageThatFramesOnePictureIsNoStopWhateverItsShape)
{
    Controls controls;
    auto* page = controls.add(new CollectionViewCell);
    page->setFocusPolicy(Qt::TabFocus);
    page->setFixedSize(200, 200);
    page->setAccessibleName(QStringLiteral("Result 1 of 1: a red fox in the snow"));
    auto* picture = new QWidget(page);
    picture->setGeometry(25, 0, 150, 200);
    picture->setAccessibleName(QStringLiteral("View full screen"));
    int taps = 0;
    (new TapGestureRecognizer(picture))->addAction([&taps](GestureRecognizer&) { ++taps; });
    ControlContent::setFramedControl(page, picture);
    controls.show();

    const QList<QWidget*> order = KeyboardFocus::tabOrder(controls.screen->view());
    EXPECT_TRUE(order.contains(picture));
    EXPECT_FALSE(order.contains(page)) << "one stop for the picture, not two";
    delete picture;
    EXPECT_FALSE(ControlContent::isHollow(page)) << "what it framed has gone";
}

// A bar that draws how far something has gone reads as a progress bar described by that value,
// pinned to the whole; it offers nothing to do (a value would bring Increase and Decrease over
// AT-SPI, as Qt's bridge offers them on anything with one).
TEST(Accessibility, AProgressBarTellsHowFarItHasGone)
{
    Controls controls;
    QWidget* bar = controls.add(new QWidget);
    bar->setAccessibleName(QStringLiteral("Progress"));
    controls.show();
    for (const auto& [fraction, percent] : {std::pair{0.0, 0.0}, {0.88, 88.0}, {1.5, 100.0}, {-1.0, 0.0}}) {
        Accessibility::setProgress(bar, fraction);
        QAccessibleInterface* iface = accessible(bar);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
        EXPECT_FALSE(iface->valueInterface());
        EXPECT_TRUE(!iface->actionInterface() || iface->actionInterface()->actionNames().isEmpty())
            << iface->actionInterface()->actionNames().join(',').toStdString();
        EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("%1%").arg(percent)) << fraction;
        EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("%1%").arg(percent)) << fraction;
    }
}


TEST(AccessibleName, AnActionOnARowSaysTheRowsTextInOneLineOrItselfAlone)
{
    const struct {
        const char* row;
        const char* said;
    } cases[] = {
        {"a cat on the moon", "Try a cat on the moon"},
        {"  a cat\n on\tthe moon ", "Try a cat on the moon"},
        {"", "Try"},
        {" \n ", "Try"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleName::ofAction(QStringLiteral("Try"), QString::fromUtf8(c.row)).toStdString(), c.said) << c.row;
}
