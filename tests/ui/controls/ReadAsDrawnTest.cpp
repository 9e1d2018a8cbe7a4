// What a screen reader reads of the shared controls is what they draw: a description row's title
// line is the one control that opens it (its chevron a picture of the state), its pin a toggle
// named after the setting and on while drawn on, a check box checked while ticked, a slider the
// number its label writes.
#include "tests/support/AccessibilityChecks.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/controls/checkBoxView.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

TEST(ReadAsDrawn, ADescriptionRowReadsItsTitleItsStateAndANamedPin)
{
    KitScope scope;
    ExpandableDescriptionComponentView* row = nullptr;
    auto host = std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        row = new ExpandableDescriptionComponentView(view);
        row->titleLabel()->setText(QStringLiteral("Guidance scale"));
        row->descriptionLabel()->setText(QStringLiteral("How closely the picture follows the prompt."));
        layout->addWidget(row);
    });
    scope.show(host);
    QApplication::processEvents();

    QAccessibleInterface* pin = accessible(row->pinButton());
    EXPECT_EQ(pin->role(), QAccessible::CheckBox);
    EXPECT_EQ(pin->text(QAccessible::Name), QStringLiteral("Pin Guidance scale"));
    EXPECT_TRUE(pin->state().checkable);
    EXPECT_FALSE(pin->state().checked);
    ASSERT_TRUE(KitDriver::tap(row->pinButton()));
    EXPECT_TRUE(pin->state().checked);

    EXPECT_EQ(accessible(row->titleExpandableView())->text(QAccessible::Name), QStringLiteral("Guidance scale"));
    QAccessibleInterface* chevron = accessible(row->chevronButton());
    EXPECT_EQ(chevron->role(), QAccessible::Graphic);
    EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Collapsed"));
    ASSERT_TRUE(KitDriver::tap(row->titleExpandableView()));
    EXPECT_EQ(chevron->text(QAccessible::Name), QStringLiteral("Expanded"));
    const QStringList problems = AccessibilityChecks::unnamedControls(host->view());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST(ReadAsDrawn, ACheckBoxAndASliderReadWhatTheyShow)
{
    KitScope scope;
    checkBoxView* box = nullptr;
    SliderWithLabel* slider = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        box = new checkBoxView(view);
        box->setLocalizedText(QStringLiteral("Inaccurate"));
        layout->addWidget(box);
        slider = new SliderWithLabel(view);
        slider->setAccessibleName(QStringLiteral("CFG Scale"));
        slider->setRange(1, 20);
        slider->setValue(7.5f);
        layout->addWidget(slider);
    }));
    QApplication::processEvents();

    QAccessibleInterface* reason = accessible(box);
    EXPECT_EQ(reason->role(), QAccessible::CheckBox);
    EXPECT_EQ(reason->text(QAccessible::Name), QStringLiteral("Inaccurate"));
    EXPECT_FALSE(reason->state().checked);
    box->setIsSelected(true);
    EXPECT_TRUE(reason->state().checked);

    // The label under the thumb writes whole numbers.
    EXPECT_EQ(slider->valueText(), QStringLiteral("7"));
    EXPECT_EQ(accessible(slider)->text(QAccessible::Value), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(accessible(slider)->valueInterface()->currentValue().toDouble(), 7.0);
}
