#pragma once

namespace ornivel {

// The host that presents the screens chosen in the side menu; called once the menu has gone.
class SideMenuDelegate {
public:
    virtual ~SideMenuDelegate() = default;
    virtual void didSelectAppTheme() = 0;
    virtual void didSelectHelp() = 0;
    virtual void didSelectLegal() = 0;
    virtual void didSelectImageSettings() = 0;
    virtual void didSelectWhatsNew() = 0;
};

} // namespace ornivel
