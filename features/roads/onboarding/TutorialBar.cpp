/*
 * Puts a titled back control into a screen's navigation item and switches the bar of its
 * navigation controller on or off. Outside a navigation stack show() still sets the item, but
 * neither function touches a bar.
 */
#include "features/roads/onboarding/TutorialBar.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"

namespace ornivel::TutorialBar {

void show(ViewController& screen, const QString& title)
{
    NavigationController* navigation = screen.navigationController();
    screen.navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(new NavigationBarBackButtonView(title, navigation)));
    if (navigation) navigation->setNavigationBarHidden(false, true);
}

void hide(ViewController& screen)
{
    // The controller is looked up through the screen, so this works only while the screen still
    // has one.
    if (NavigationController* navigation = screen.navigationController()) navigation->setNavigationBarHidden(true, false);
}

} // namespace ornivel::TutorialBar
