#pragma once

namespace ornivel {

// The home screen's side of the what's-new deep link: the scene hands the link to the screen
// presented over its root when that screen is one of these.
class WhatsNewDeepLinkPresenter {
public:
    virtual ~WhatsNewDeepLinkPresenter() = default;
    // Shows the what's-new sheet shortly, replacing whatever the screen presents.
    virtual void presentWhatsNewAfterDelay() = 0;
};

} // namespace ornivel
