/*
 * Wraps a root controller for navigation and, once loaded, adds 17 units of top safe area.
 */
#include "features/blocks/advanced/TTIAdvanceNav.h"

namespace ornivel {

TTIAdvanceNav::TTIAdvanceNav(std::shared_ptr<ViewController> root) : NavigationController(std::move(root)) {}

void TTIAdvanceNav::viewDidLoad()
{
    NavigationController::viewDidLoad();
    setAdditionalSafeAreaInsets(QMargins(0, 17, 0, 0));
}

} // namespace ornivel
