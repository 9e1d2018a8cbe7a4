// The arrows in the lists made of plain rows: the side menu, the sheets it opens, an action sheet.
#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/theme/AppThemeViewController.h"
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "tests/app/roads/KeyboardRoadFixture.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class MenuArrowsRoad : public KeyboardRoad {
protected:
    // The keys pressed one after the other, the names of the controls they leave the focus on.
    QStringList walk(std::initializer_list<Qt::Key> keys)
    {
        QStringList names;
        for (Qt::Key key : keys) {
            KitDriver::pressKey(&window(), key);
            names << nameOf(focused());
        }
        return names;
    }
};

// Return on Menu, Down three times, Return: "App Theme" opens, the fourth option.
TEST_F(MenuArrowsRoad, TheArrowsMoveBetweenTheSideMenusOptionsAndReturnOpensTheOneReached)
{
    ASSERT_TRUE(tabTo(KitDriver::find(&window(), "sideMenuButton")));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return nameOf(focused()) == "whatsNewView"; })) << nameOf(focused()).toStdString();

    EXPECT_EQ(walk({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}).join(", ").toStdString(),
              "languageView, imageSettingsView, appThemeView");
    EXPECT_EQ(walk({Qt::Key_Down, Qt::Key_Up}).join(", ").toStdString(), "imageWebAppView, appThemeView")
        << "across the separator and back";
    EXPECT_EQ(walk({Qt::Key_Left, Qt::Key_Right}).join(", ").toStdString(), "appThemeView, appThemeView")
        << "nothing beside an option";
    EXPECT_EQ(walk({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}).join(", ").toStdString(),
              "imageSettingsView, languageView, whatsNewView, whatsNewView")
        << "the first option is the top";

    walk({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    ASSERT_EQ(nameOf(focused()), "appThemeView");
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* themes = waitForScreen<AppThemeViewController>(5000);
    ASSERT_TRUE(themes) << screens().toStdString();

    // Its cards, a choice along a row.
    ASSERT_TRUE(tabTo(themes->systemThemeView())) << nameOf(focused()).toStdString();
    // Card by card, none passed over, and back.
    EXPECT_EQ(walk({Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}).join(", ").toStdString(),
              "lightThemeView, darkThemeView, lightThemeView");
}

// The side menu's Help sheet: a list of rows under its header.
TEST_F(MenuArrowsRoad, TheArrowsMoveBetweenTheRowsOfASheetTheMenuOpens)
{
    ASSERT_TRUE(tabTo(KitDriver::find(&window(), "sideMenuButton")));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return nameOf(focused()) == "whatsNewView"; })) << nameOf(focused()).toStdString();
    QWidget* help = KitDriver::findWidget(&window(), QStringLiteral("helpView"));
    for (int i = 0; i < 10 && focused() != help; ++i) KitDriver::pressKey(&window(), Qt::Key_Down);
    ASSERT_EQ(focused(), help) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* sheet = waitForScreen<HelpBlockViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    ASSERT_TRUE(tabTo(KitDriver::findWidget(sheet->view(), QStringLiteral("helpArticles"))));
    EXPECT_EQ(walk({Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}).join(", ").toStdString(),
              "featureRequest, contactUs, featureRequest");
}

} // namespace
