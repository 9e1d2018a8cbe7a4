// Sheet frames and drag outcomes, as plain numbers.
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetGeometry.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/ViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ornivel;

TEST(SheetGeometry, DetentHeightsFromTheLargestHeight)
{
    const double maximum = SheetGeometry::maximumHeight(QSizeF(390, 844), QMarginsF(0, 47, 0, 34));
    // Only the top margin of 47 is taken off, not the bottom 34, since a sheet reaches down to the
    // window's bottom edge.
    EXPECT_EQ(maximum, 844 - 47 - SheetGeometry::kLargeTopGap);
    struct Case {
        SheetDetent detent;
        double expected;
    };
    const Case cases[] = {
        {SheetDetent::large(), maximum},
        {SheetDetent::medium(), maximum / 2},
        {SheetDetent::custom("fixed", 300), 300},
        {SheetDetent::custom("tooTall", 5000), maximum},
        {SheetDetent::custom("negative", -20), 0},
        {SheetDetent::custom("notANumber", std::numeric_limits<double>::quiet_NaN()), maximum},
        {SheetDetent::custom("third", [](double m) { return m / 3; }), maximum / 3},
    };
    // Heights are held between 0 and the maximum: 5000 becomes the maximum and -20 becomes 0. NaN
    // gives the maximum too. A detent made from a function is handed the maximum, so a third
    // follows the window's size.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.detent.resolvedHeight(maximum), c.expected) << c.detent.identifier().toStdString();

    const QRectF frame = SheetGeometry::sheetFrame(QSizeF(390, 844), 300);
    EXPECT_EQ(frame, QRectF(0, 544, 390, 300)) << "full width, resting on the bottom edge";
    // Centred across the sheet: (390 - 36) / 2 = 177.
    EXPECT_EQ(SheetGeometry::grabberFrame(390), QRectF(177, 5, 36, 5));
}

TEST(SheetGeometry, DragGoesToTheNearestDetentOrAway)
{
    // Smallest first; the current index and the one in the outcome both refer to this order.
    const std::vector<double> heights{400, 800};
    struct Case {
        const char* name;
        int current;
        double dragDown;
        bool dismissible;
        SheetGeometry::DragOutcome expected;
    };
    // The height at release is the current one less the drag, so a negative drag grows the sheet.
    // 400 + 250 = 650 is nearer to 800 than to 400; 400 - 220 = 180 is under half of 400 and
    // closes, while 400 - 390 = 10 goes back to 400 when closing is not allowed.
    const Case cases[] = {
        {"small drag snaps back", 0, 60, true, {false, 0}},
        {"up past half way to large", 0, -250, true, {false, 1}},
        {"large down to medium", 1, 350, true, {false, 0}},
        {"below half the smallest closes", 0, 220, true, {true, -1}},
        {"modal sheets stay", 0, 390, false, {false, 0}},
        {"flung far up stays large", 1, -900, true, {false, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetGeometry::dragOutcome(heights, c.current, c.dragDown, c.dismissible), c.expected) << c.name;
    // With no heights there is nothing to rest at, so the outcome is to close, with index -1.
    EXPECT_EQ(SheetGeometry::dragOutcome({}, 0, 10, true), (SheetGeometry::DragOutcome{true, -1}));
}

TEST(SheetGeometry, SheetSettingsExistOnlyForSheetStylesAndSortTheirDetents)
{
    ViewController controller;
    controller.setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    EXPECT_EQ(controller.sheetPresentationController(), nullptr);
    controller.setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    SheetPresentationController* sheet = controller.sheetPresentationController();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->detents(), QList<SheetDetent>{SheetDetent::large()}) << "no detents: large";
    sheet->setDetents({SheetDetent::large(), SheetDetent::medium(), SheetDetent::large()});
    const auto resolved = sheet->resolve(800);
    ASSERT_EQ(resolved.detents.size(), 2u) << "a detent given twice counts once";
    EXPECT_EQ(resolved.detents[0].identifier(), SheetDetent::kMedium);
    // An index into the sorted list, here medium 400 then large 800, not into the list as it was
    // set, where large came first.
    EXPECT_EQ(resolved.selected, 0) << "the smallest unless one is selected";
    sheet->setSelectedDetentIdentifier(SheetDetent::kLarge);
    EXPECT_EQ(sheet->resolve(800).selected, 1);
    // A negative radius falls back to the default.
    sheet->setPreferredCornerRadius(-3);
    EXPECT_EQ(sheet->cornerRadius(), SheetPresentationController::kDefaultCornerRadius);
}
