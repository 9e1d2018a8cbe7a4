#pragma once

#include "platform/kit/controllers/NavigationController.h"

namespace ornivel {

// Carries the advanced-settings sheet; a little room above its bar for the sheet's grabber.
class TTIAdvanceNav : public NavigationController {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("AdvanceSettings");
    static inline const QString kIdentifier = QStringLiteral("TTIAdvanceNav");

    explicit TTIAdvanceNav(std::shared_ptr<ViewController> root = nullptr);

protected:
    void viewDidLoad() override;
};

} // namespace ornivel
