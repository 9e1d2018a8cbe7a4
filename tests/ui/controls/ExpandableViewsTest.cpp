// The description row's open and pin states, and the search header's reports and states.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/controls/SearchExpandableComponentView.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// Keeps the reported pin states in order, so a test can check both their values and how many
// reports came.
struct PinRecorder : ExpandableDescriptionComponentViewDelegate {
    QList<bool> pins;
    void descriptionComponent(ExpandableDescriptionComponentView*, bool didChangePin) override { pins << didChangePin; }
};

// Keeps texts and close requests apart, because the two cancel buttons of the search header report
// in different ways.
struct SearchRecorder : SearchExpandableComponentViewDelegate {
    QStringList texts;
    int closes = 0;
    void searchExpandableViewDidTapClose(SearchExpandableComponentView*) override { ++closes; }
    void searchExpandableView(SearchExpandableComponentView*, const QString& text) override { texts << text; }
};

// Builds the view as the only control of a ControlHost and returns it. The lambda fills made by
// reference from viewDidLoad, so this relies on scope.show loading the view before it returns. The
// view belongs to its Qt parent, and the caller must not delete it.
template <typename View>
View* showIn(KitScope& scope)
{
    View* made = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        made = new View(view);
        layout->addWidget(made);
    }));
    return made;
}
} // namespace

TEST(ExpandableDescriptionComponentView, TwoTapsOnTheTitleOpenThenCloseWithoutTouchingThePin)
{
    KitScope scope;
    auto* row = showIn<ExpandableDescriptionComponentView>(scope);
    PinRecorder pins;
    row->setDelegate(&pins);
    row->titleLabel()->setText("Guidance scale");
    row->descriptionLabel()->setText("How closely the picture follows the prompt.");
    EXPECT_FALSE(row->isExpanded());

    ASSERT_TRUE(KitDriver::tap(row->titleExpandableView()));
    EXPECT_TRUE(row->isExpanded());
    EXPECT_TRUE(row->chevronButton()->isSelected());
    // The open chevron is turned by half a circle. The expected value is built by the same
    // rotation because the sine of M_PI is not exactly zero in floating point.
    EXPECT_EQ(row->chevronTransform(), QTransform().rotateRadians(M_PI));
    EXPECT_FALSE(row->pinButton()->isSelected());

    ASSERT_TRUE(KitDriver::tap(row->titleExpandableView()));
    EXPECT_FALSE(row->isExpanded());
    EXPECT_FALSE(row->chevronButton()->isSelected());
    EXPECT_TRUE(row->chevronTransform().isIdentity());
    // Opening and closing the row must not reach the delegate, which hears about the pin alone.
    EXPECT_TRUE(pins.pins.isEmpty());
}

TEST(ExpandableDescriptionComponentView, PinFlipsAndReportsOnlyToADelegateAndNeverOpensTheRow)
{
    KitScope scope;
    auto* row = showIn<ExpandableDescriptionComponentView>(scope);
    // This tap comes before a delegate is set: the button still changes its state, but nobody is
    // told.
    ASSERT_TRUE(KitDriver::tap(row->pinButton()));
    EXPECT_TRUE(row->pinButton()->isSelected());
    EXPECT_FALSE(row->isExpanded());

    PinRecorder pins;
    row->setDelegate(&pins);
    ASSERT_TRUE(KitDriver::tap(row->pinButton()));
    ASSERT_TRUE(KitDriver::tap(row->pinButton()));
    // The pin was already on after the first tap, so the two reported taps turn it off and then on
    // again.
    EXPECT_EQ(pins.pins, (QList<bool>{false, true}));
    EXPECT_FALSE(row->isExpanded());
}

TEST(SearchExpandableComponentView, ReportsEveryEditAndTheEmptyTextOnceOnCancel)
{
    KitScope scope;
    auto* search = showIn<SearchExpandableComponentView>(scope);
    SearchRecorder recorder;
    search->setDelegate(&recorder);
    EXPECT_FALSE(search->isExpanded());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(search->searchFieldContainerView()), 0.0);

    ASSERT_TRUE(KitDriver::tap(search->searchButton()));
    EXPECT_TRUE(search->isExpanded());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(search->searchFieldContainerView()), 1.0);
    ASSERT_TRUE(KitDriver::typeText(search->searchField(), "ab"));
    QTest::keyClick(search->searchField(), Qt::Key_Backspace);
    QTest::keyClick(search->searchField(), Qt::Key_Backspace);
    // Each key gives one report with the whole text so far: two letters typed, then two deletions
    // down to the empty text.
    EXPECT_EQ(recorder.texts, (QStringList{"a", "ab", "a", ""}));

    recorder.texts.clear();
    ASSERT_TRUE(KitDriver::typeText(search->searchField(), "cat"));
    // Drops the reports from typing, so that what follows comes from the cancel button alone.
    // Clearing the field must give one empty text, not one for each letter.
    recorder.texts.clear();
    ASSERT_TRUE(KitDriver::tap(search->searchFieldCancelButton()));
    EXPECT_EQ(recorder.texts, QStringList{""});
    EXPECT_TRUE(search->searchField()->text().isEmpty());
    EXPECT_FALSE(search->isExpanded());
    EXPECT_FALSE(search->searchButton()->isHidden());
    // Cancelling the search collapses the header but does not ask for it to be closed.
    EXPECT_EQ(recorder.closes, 0);
}

TEST(SearchExpandableComponentView, CollapsesAndExpandsOverTheirFadesOnTheClock)
{
    // This scope runs on a clock that the test moves with advance(), so states halfway through a
    // fade can be checked.
    KitScope scope(true);
    auto* search = showIn<SearchExpandableComponentView>(scope);
    // Made collapsed: the 0.12 s fade, then the 0.12 s transition.
    scope.advance(0.3);
    EXPECT_FALSE(search->isExpanded());

    search->expand();
    // A second call during the expansion must neither reverse it nor start its time again.
    search->expand();
    // 0.13 s is just past the first stage of 0.12 s: the row already counts as expanded, but its
    // field is still fading in. Another 0.12 s makes 0.25 s, past the 0.24 s of both stages.
    scope.advance(0.12 + 0.01);
    EXPECT_TRUE(search->isExpanded());
    EXPECT_LT(ViewAlpha::alpha(search->searchFieldContainerView()), 1.0);
    scope.advance(0.12);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(search->searchFieldContainerView()), 1.0);
    EXPECT_EQ(search->window()->focusWidget(), search->searchField());

    // A collapse while the expansion's fade still runs wins: the row ends collapsed.
    search->expand();
    scope.advance(0.05);
    search->clearAndCollapse();
    // A full second is far longer than both stages, so a leftover step of the expansion would have
    // had time to open the row again.
    scope.advance(1.0);
    EXPECT_FALSE(search->isExpanded());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(search->searchFieldContainerView()), 0.0);
}

TEST(SearchExpandableComponentView, CloseWhileExpandedAsksToCloseAndKeepsTheText)
{
    KitScope scope;
    auto* search = showIn<SearchExpandableComponentView>(scope);
    SearchRecorder recorder;
    search->setDelegate(&recorder);
    search->expand();
    ASSERT_TRUE(KitDriver::typeText(search->searchField(), "sky"));
    // This button only asks the delegate to close. The text and the expanded state stay as they
    // are, unlike with the field's own cancel button, which clears and collapses.
    ASSERT_TRUE(KitDriver::tap(search->topLeadingCancelButton()));
    EXPECT_EQ(recorder.closes, 1);
    EXPECT_EQ(search->searchField()->text(), "sky");
    EXPECT_TRUE(search->isExpanded());

    // Without a delegate the taps change only the view.
    search->setDelegate(nullptr);
    // The first tap has nobody to tell and leaves the row open; the second collapses it without
    // needing a delegate.
    EXPECT_TRUE(KitDriver::tap(search->topLeadingCancelButton()));
    EXPECT_TRUE(KitDriver::tap(search->searchFieldCancelButton()));
    EXPECT_FALSE(search->isExpanded());
}
