/*
 * Gives the navigation controller 17 extra units of top safe area once its view loads.
 */
#include "features/remix/advanced/IRAdvanceNav.h"

namespace ornivel {

IRAdvanceNav::IRAdvanceNav(std::shared_ptr<ViewController> root) : NavigationController(std::move(root)) {}

void IRAdvanceNav::viewDidLoad()
{
    NavigationController::viewDidLoad();
    setAdditionalSafeAreaInsets(QMargins(0, 17, 0, 0));
}

} // namespace ornivel
