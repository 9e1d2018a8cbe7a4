/*
 * Adds only the storyboard and identifier names under which its factory is registered;
 * construction comes unchanged from the base class.
 */
#pragma once

#include "platform/kit/controllers/NavigationController.h"

namespace ornivel {

// Carries the remix edit sheet.
class IREditNav : public NavigationController {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("EditBottomSheet");
    static inline const QString kIdentifier = QStringLiteral("IREditNav");

    using NavigationController::NavigationController;
};

} // namespace ornivel
