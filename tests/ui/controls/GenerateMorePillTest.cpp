// The edit sheets' Generate More pill: its title, its faded look and its taps.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "ui/controls/GenerateMorePill.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

TEST(GenerateMorePill, FadesWhileUnavailableKeepsThemeColoursAndHandsEveryTapToTheSheet)
{
    KitScope scope;
    GenerateMorePill* pill = nullptr;
    int taps = 0;
    auto host = std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        pill = new GenerateMorePill([&] { ++taps; }, view);
        layout->addWidget(pill);
    });
    scope.show(host);

    EXPECT_EQ(pill->objectName(), "generateMoreView");
    EXPECT_EQ(pill->titleLabel()->text(), "Generate More");
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(pill), 1.0);
    // Catalogue colours, so a change of theme needs no repaint of our own.
    for (const UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        EXPECT_EQ(pill->layer().backgroundColor().resolved(style), UIColor::surfaceContainerHighest()->resolved(style));
        EXPECT_EQ(pill->titleLabel()->textColor().resolved(style), UIColor::onSurfaceHighest()->resolved(style));
    }
    ASSERT_TRUE(KitDriver::tap(pill));
    EXPECT_EQ(taps, 1);

    // Faded, it still hands the tap on: the sheet says no, so that its check stays in one place.
    pill->setAvailable(false);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(pill), GenerateMorePill::kUnavailableAlpha);
    ASSERT_TRUE(KitDriver::tap(pill));
    EXPECT_EQ(taps, 2);
    pill->setAvailable(true);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(pill), 1.0);
}
