#pragma once

#include "data/records/NewFeature.h"
#include "features/onboarding/WhatsNewBottomSheetDelegate.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/WeakDelegate.h"

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class GetNewFeaturesProtocol;

// The what's-new sheet: the first announced feature that asks to be shown when the app opens.
class WhatsNewViewController : public ViewController {
    Q_OBJECT
public:
    // Reads the list through the shared home state's reader unless given one.
    explicit WhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features = nullptr);

    WhatsNewBottomSheetDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WhatsNewBottomSheetDelegate* delegate) { m_delegate.reset(delegate); }

    // The entry shown: the first whose enableUponAppOpen is true.
    std::optional<NewFeature> feature() const { return m_feature; }

    void didTapSeeAllFeatures();

protected:
    void loadView() override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<GetNewFeaturesProtocol> m_features;
    std::optional<NewFeature> m_feature;
    WeakDelegate<WhatsNewBottomSheetDelegate> m_delegate;
    QPointer<Button> m_seeAllFeaturesButton;
};

} // namespace ornivel
