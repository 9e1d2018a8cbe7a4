// What a screen reader hears over AT-SPI as a choice or an expansion changes while the focus
// stays: the control's own state-changed event, as a radio button's or a check box's.
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Button.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/app/screen_reader/SpeechLog.h"
#include "tests/support/AtSpiEventLog.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ScreenReaderTree.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <functional>
#include <optional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class ChoiceHearing : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        ASSERT_TRUE(QAccessible::isActive());
        ASSERT_TRUE(events.start()) << events.error().toStdString();
    }

    // The state-changed event of this state heard from the widget since from, on or off.
    std::optional<HeardEvent> heardFrom(QWidget* widget, const QString& state, qsizetype from)
    {
        const QString path = ScreenReaderTree::pathOf(widget);
        const QString type = QStringLiteral("object:state-changed:") + state;
        return events.waitFor([&](const HeardEvent& e) { return e.type == type && e.path == path; }, from);
    }

    AtSpiEventLog events;
};

// The kit's ways of choosing: a cell or a button selected by its class, a view drawn as selected
// or expanded by its screen. Each change is heard with the state it now reads, as it comes.
struct Change {
    const char* what;
    const char* state;
    std::function<QWidget*(QWidget* parent)> make;
    std::function<void(QWidget*, bool)> set;
};

TEST_F(ChoiceHearing, EachChoiceAndExpansionOfTheKitIsHeardAsItChanges)
{
    const QList<Change> changes{
        {"a cell selected", "selected", [](QWidget* parent) { return new CollectionViewCell(parent); },
         [](QWidget* w, bool on) { static_cast<CollectionViewCell*>(w)->setSelected(on); }},
        {"a button selected", "selected", [](QWidget* parent) { return new Button(parent); },
         [](QWidget* w, bool on) { static_cast<Button*>(w)->setSelected(on); }},
        {"a picture drawn as chosen", "selected",
         [](QWidget* parent) {
             auto* view = new QWidget(parent);
             Accessibility::setRole(view, Accessibility::Role::Image);
             return view;
         },
         [](QWidget* w, bool on) { Accessibility::setSelected(w, on); }},
        {"a row expanded", "expanded", [](QWidget* parent) { return new Button(parent); },
         [](QWidget* w, bool on) { Accessibility::setExpanded(w, on); }},
    };
    QWidget* parent = topMost()->view();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        QWidget* control = change.make(parent);
        control->setAccessibleName(QString::fromLatin1(change.what));
        control->setGeometry(0, 0, 40, 40);
        control->show();
        // As a screen shows it: read once before it changes.
        ASSERT_TRUE(ScreenReaderTree::read(control).isValid());
        for (const bool on : {true, false}) {
            const qsizetype from = events.heard().size();
            change.set(control, on);
            const std::optional<HeardEvent> heard = heardFrom(control, QString::fromLatin1(change.state), from);
            if (!heard) {
                ADD_FAILURE() << "no " << change.state << " event as it turned " << (on ? "on" : "off") << "; heard:\n"
                              << events.transcript(from).toStdString();
                continue;
            }
            EXPECT_EQ(heard->detail, on ? 1 : 0) << heard->describe().toStdString();
        }
        delete control;
    }
}

// The advanced sheet's Settings page: a row opened by its title says it opened, and closed again.
TEST_F(ChoiceHearing, ARowOfTheAdvancedSettingsPageIsHeardExpandingAndCollapsing)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(home->ttiSingleViewController()->advanceSettingView())) << KitDriver::failureReason().toStdString();
    auto* advanced = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(advanced && waitFor([&] { return !advanced->isBeingPresented(); })) << screens().toStdString();
    ASSERT_TRUE(advanced->hamburgerButton);
    ASSERT_TRUE(KitDriver::tap(advanced->hamburgerButton)) << KitDriver::failureReason().toStdString();
    auto* page = waitForScreen<TTIAdvanceSettingsDescriptionViewController>();
    ASSERT_TRUE(page) << screens().toStdString();
    auto* row = page->view()->findChild<ExpandableDescriptionComponentView*>();
    ASSERT_TRUE(row && waitFor([&] { return KitDriver::isTappable(row->titleExpandableView()); })) << screens().toStdString();
    QWidget* title = row->titleExpandableView();
    ASSERT_TRUE(ScreenReaderTree::read(title).isValid());
    for (const bool opens : {true, false}) {
        const qsizetype from = events.heard().size();
        ASSERT_TRUE(KitDriver::tap(title)) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(waitFor([&] { return row->isExpanded() == opens; }));
        const std::optional<HeardEvent> heard = heardFrom(title, QStringLiteral("expanded"), from);
        ASSERT_TRUE(heard) << "nothing heard as the row " << (opens ? "opened" : "closed") << "; heard:\n"
                           << events.transcript(from).toStdString();
        EXPECT_EQ(heard->detail, opens ? 1 : 0) << heard->describe().toStdString();
    }
}

// What Qt's bridge itself sends (a control's focus, a check box's check) reaches a reader over
// AT-SPI, and still does while a speech log listens to the app's events on their way to it.
TEST_F(ChoiceHearing, QtsOwnEventsReachTheReaderWithASpeechLogListeningOrNot)
{
    QWidget* parent = topMost()->view();
    for (const bool logging : {false, true}) {
        SCOPED_TRACE(logging ? "with a speech log" : "without a speech log");
        std::optional<SpeechLog> log;
        if (logging) log.emplace();
        auto* box = new Button(parent);
        box->setAccessibleName(QStringLiteral("Keep"));
        Accessibility::setRole(box, Accessibility::Role::CheckBox);
        box->setGeometry(0, 0, 40, 40);
        box->show();
        ASSERT_TRUE(ScreenReaderTree::read(box).isValid());
        qsizetype from = events.heard().size();
        box->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(heardFrom(box, QStringLiteral("focused"), from)) << "no focus heard; heard:\n" << events.transcript(from).toStdString();
        from = events.heard().size();
        Accessibility::setChecked(box, true);
        EXPECT_TRUE(heardFrom(box, QStringLiteral("checked"), from)) << "no check heard; heard:\n" << events.transcript(from).toStdString();
        if (log) EXPECT_FALSE(log->said.isEmpty()) << "the log heard nothing itself";
        delete box;
    }
}

} // namespace
