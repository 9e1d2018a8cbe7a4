#pragma once

#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "platform/kit/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

namespace ornivel::test {

// A returning user's home with the side menu a tap away.
class SideMenuRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    // Opens the side menu and taps its row with this name; the top-most screen afterwards.
    ViewController* openFromSideMenu(const QString& row)
    {
        if (!KitDriver::tap(&window(), QStringLiteral("sideMenuButton"))) return nullptr;
        OrnivelSideMenuViewController* menu = nullptr;
        const bool shown = waitFor([&] {
            auto* container = dynamic_cast<SideMenu*>(topMost());
            menu = container ? dynamic_cast<OrnivelSideMenuViewController*>(container->contentController()) : nullptr;
            return menu && menu->view()->isVisible();
        });
        if (!shown || !KitDriver::tap(menu->view(), row)) return nullptr;
        waitFor([&] { return !dynamic_cast<SideMenu*>(topMost()); });
        return topMost();
    }
};

} // namespace ornivel::test
