/*
 * Creates the menu button, puts it in the right slot of the navigation bar and returns it without
 * a click handler. It does not consult showDescriptionMenuButton, so the caller checks that flag
 * before asking for the button.
 */
#include "features/blocks/advanced/BaseAdvanceSettingsViewController.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/style/UIColor.h"

namespace ornivel {

BaseAdvanceSettingsViewController::BaseAdvanceSettingsViewController(QString nibName) : BaseViewController(std::move(nibName)) {}

Button* BaseAdvanceSettingsViewController::addDescriptionMenuButton()
{
    auto* button = new Button;
    button->setObjectName(QStringLiteral("hamburgerButton"));
    // The button carries only a picture, so the tooltip is its one piece of text.
    button->setToolTip(QStringLiteral("Settings"));
    button->setImage(ImageAssets::named(QStringLiteral("hamburgerMenuButton")));
    // A template tint follows the appearance, which a colour baked into the picture would not.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    // The button is in the bar before it is returned, so the caller only has to connect it.
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(button));
    return button;
}

} // namespace ornivel
