#pragma once

#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

namespace ornivel::test {

// A returning user's home with the side menu a tap away, over the road fixture or one made of it.
template <typename Road = RoadFixture>
class SideMenuRoadOn : public Road {
protected:
    void SetUp() override
    {
        Road::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->startAsReturningUser());
    }

    // Opens the side menu; the menu once it shows, or null.
    OrnivelSideMenuViewController* openSideMenu()
    {
        if (!KitDriver::tap(&this->window(), QStringLiteral("sideMenuButton"))) return nullptr;
        OrnivelSideMenuViewController* menu = nullptr;
        const bool shown = this->waitFor([&] {
            auto* container = dynamic_cast<SideMenu*>(this->topMost());
            menu = container ? dynamic_cast<OrnivelSideMenuViewController*>(container->contentController()) : nullptr;
            return menu && menu->view()->isVisible();
        });
        return shown ? menu : nullptr;
    }

    // Opens the side menu and taps its row with this name; the top-most screen afterwards.
    ViewController* openFromSideMenu(const QString& row)
    {
        OrnivelSideMenuViewController* menu = openSideMenu();
        if (!menu || !KitDriver::tap(menu->view(), row)) return nullptr;
        this->waitFor([&] { return !dynamic_cast<SideMenu*>(this->topMost()); });
        return this->topMost();
    }
};

using SideMenuRoad = SideMenuRoadOn<>;

} // namespace ornivel::test
