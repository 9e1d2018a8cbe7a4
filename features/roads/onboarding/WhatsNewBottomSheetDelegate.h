#pragma once

namespace ornivel {

class WhatsNewViewController;

// The opener of the what's-new sheet.
class WhatsNewBottomSheetDelegate {
public:
    virtual ~WhatsNewBottomSheetDelegate() = default;
    // See all features was tapped; the sheet has dismissed itself.
    virtual void didTapSeeAllFeatures() = 0;
    // The sheet went off screen, however it was closed.
    virtual void whatsNewDidClose(WhatsNewViewController* sheet) = 0;
};

} // namespace ornivel
