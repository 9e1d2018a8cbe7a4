#pragma once

#include "platform/kit/ViewController.h"

#include <memory>

namespace ornivel {

class GetNewFeaturesProtocol;

// Every announced feature, newest list from remote configuration, one row each.
class AllWhatsNewViewController : public ViewController {
    Q_OBJECT
public:
    explicit AllWhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features = nullptr);

protected:
    void loadView() override;

private:
    std::shared_ptr<GetNewFeaturesProtocol> m_features;
};

} // namespace ornivel
