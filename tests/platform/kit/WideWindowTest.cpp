// A window wider than a phone keeps its screens in a readable column in its middle.
#include "tests/support/KitScope.h"

#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace ornivel;
using namespace ornivel::test;

TEST(WideWindow, ScreensAndPresentationsLieInACentredColumnOfReadableWidth)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    Window& window = scope.window();
    EXPECT_EQ(root->view()->geometry(), window.rect()) << "a phone-wide window is all screen";

    window.resize(900, 844);
    // What is left over is split evenly on both sides, and the column keeps the window's full
    // height.
    const QRect column((900 - Window::kMaximumContentWidth) / 2, 0, Window::kMaximumContentWidth, 844);
    EXPECT_EQ(root->view()->geometry(), column);

    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    root->present(sheet, false);
    // Climbs from the sheet's view to the ancestor that is a direct child of the window, whatever
    // lies between. The pointer ends as null if the view is not in the window at all.
    QWidget* layer = sheet->view()->parentWidget();
    while (layer && layer->parentWidget() != &window) layer = layer->parentWidget();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), column);

    // The same layer pointer is used after a second resize, so an open presentation has to be laid
    // out again in place, not only when it is presented.
    window.resize(1200, 700);
    EXPECT_EQ(root->view()->geometry().left(), (1200 - Window::kMaximumContentWidth) / 2);
    EXPECT_EQ(layer->geometry().width(), Window::kMaximumContentWidth);
}
