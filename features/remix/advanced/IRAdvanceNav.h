#pragma once

#include "platform/kit/NavigationController.h"

namespace ornivel {

// Carries the remix advanced-settings sheet; a little room above its bar for the grabber.
class IRAdvanceNav : public NavigationController {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("AdvanceSettings");
    static inline const QString kIdentifier = QStringLiteral("IRAdvanceNav");

    explicit IRAdvanceNav(std::shared_ptr<ViewController> root = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace ornivel
