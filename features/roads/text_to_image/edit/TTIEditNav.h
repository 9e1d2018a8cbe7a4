#pragma once

#include "platform/kit/controllers/NavigationController.h"

namespace ornivel {

// Carries the text-to-image edit sheet.
class TTIEditNav : public NavigationController {
    Q_OBJECT
public:
    using NavigationController::NavigationController;
};

} // namespace ornivel
