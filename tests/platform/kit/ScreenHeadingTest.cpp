// What a sheet without a title is read as: its heading, the top-most text of its own, never the
// title of a choice that stands highest (a ratio cell, a chip, a row).
#include "tests/support/AccessibilityChecks.h"
#include "tests/support/KitScope.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include <functional>

using namespace ornivel;
using namespace ornivel::test;

// Neither the sheet nor the cell gets a title, so the name can come from a text on the sheet or
// from the window. While the only text stands inside the cell, the window's title is expected; a
// label laid straight on the sheet takes over even though it stands lower.
TEST(ScreenHeading, ASheetIsNotNamedAfterTheCellOrRowOnTop)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        {"a cell of a strip", [] { return new CollectionViewCell; }},
        {"a row of a table", [] { return new TableViewCell; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitScope scope;
        scope.window().setWindowTitle(QStringLiteral("Ornivel"));
        auto screen = std::make_shared<ViewController>();
        scope.show(screen);
        auto sheet = std::make_shared<ViewController>();
        sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        // The layout makes the cell, and later the heading, children of the sheet's view, which
        // deletes them with itself.
        auto* column = new QVBoxLayout(sheet->view());
        QWidget* cell = c.make();
        cell->setMinimumHeight(40);
        (new QVBoxLayout(cell))->addWidget(new Label(QStringLiteral("Original")));
        column->addWidget(cell);
        // Presented without animation; the pass of the event loop then lets pending layout and
        // show events run before the name is read.
        screen->present(sheet, false);
        QApplication::processEvents();
        EXPECT_EQ(AccessibilityChecks::presentedScreenName(sheet->view()), QStringLiteral("Ornivel"));

        auto* heading = new Label(QStringLiteral("Expand"));
        column->addWidget(heading);
        heading->show();
        QApplication::processEvents();
        EXPECT_EQ(AccessibilityChecks::presentedScreenName(sheet->view()), QStringLiteral("Expand")) << "a text of its own below the cell";
    }
}
