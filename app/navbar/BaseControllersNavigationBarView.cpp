/*
 * Builds the top bar's content and turns its taps into screens, links and analytics events. The
 * constructor asks the nib loader for the content; makeNibContent() creates the widgets and wires
 * their clicks, and loadContentFromNib() then finds them again by object name. The two functions
 * therefore share a set of name strings that must stay equal. Navigation actions look up the host
 * view controller at the moment of the tap and either push onto its navigation stack or present
 * from it. The side menu and the what's-new sheet get the bar as their delegate, so choices made
 * there come back here as calls.
 */
#include "app/navbar/BaseControllersNavigationBarView.h"

#include "ui/analytics/AnalyticalManager.h"
#include "app/links/ExternalLink.h"
#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "app/theme/AppThemeViewController.h"
#include "features/roads/onboarding/AllWhatsNewViewController.h"
#include "features/roads/onboarding/TutorialsViewController.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/roads/onboarding/help/LegalBlockViewController.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/settings/Settings.h"
#include "ui/style/Typography.h"
#include "ui/style/ViewNib.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

namespace {

// Common look of the bar's icon buttons. The accessible name matters because the button shows an
// image and no text.
Button* makeIconButton(const char* objectName, const char* image, const QString& name, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAccessibleName(name);
    button->setImage(ImageAssets::named(QString::fromLatin1(image)));
    button->setImageRenderingMode(ImageRenderingMode::Template);
    // Falls back to black when the palette gives no onSurface colour; the heading does the same,
    // so icons and text stay alike.
    button->setTintColor(UIColor::onSurface().value_or(Qt::black));
    // Eight on each side of a 40 by 40 button leaves 40 - 8 - 8 = 24 for the icon, so a change of
    // either number resizes the icon too.
    button->setContentInsets(QMargins(8, 8, 8, 8));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

BaseControllersNavigationBarView::BaseControllersNavigationBarView(QWidget* parent) : QWidget(parent)
{
    // Runs in the constructor body, where the object already reports this class to qobject_cast;
    // makeNibContent() depends on that to recognise its owner and connect the buttons.
    loadContentFromNib();
}

void BaseControllersNavigationBarView::loadContentFromNib()
{
    // The namespace qualification is needed: the member function of the same name would otherwise
    // hide the free loader.
    QWidget* content = ornivel::loadContentFromNib(this, QStringLiteral("BaseControllersNavigationBarView"), this);
    // Without content the outlets stay null, and so do the accessors' results; callers have to
    // check them.
    if (!content) return;
    m_contentContainerView = content;
    // findChild() searches the whole subtree, so the community buttons are found although they sit
    // inside the trailing stack. A renamed object gives a null outlet here, not a build error.
    m_headingLabel = content->findChild<Label*>(QStringLiteral("headingLabel"));
    m_trailingButtonsStackView = content->findChild<StackView*>(QStringLiteral("trailingButtonsStackView"));
    m_discordButton = content->findChild<Button*>(QStringLiteral("discordButton"));
    m_instagramButton = content->findChild<Button*>(QStringLiteral("instagramButton"));
}

// Expects the bar itself as owner. With another widget the same content is built, but its buttons
// do nothing.
QWidget* BaseControllersNavigationBarView::makeNibContent(QWidget* owner)
{
    auto* content = new QWidget(owner);
    content->setObjectName(QStringLiteral("contentContainerView"));

    Button* sideMenu = makeIconButton("sideMenuButton", "sideMenuIcon", localized(QStringLiteral("Menu")), content);
    auto* heading = new Label(content);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(Typography::font(FontFace::Bold, 22));
    heading->setTextColor(UIColor::onSurface().value_or(Qt::black));
    Button* tutorials = makeIconButton("tutorialInfoButton", "infoIcon", localized(QStringLiteral("Tutorials")), content);

    auto* trailing = new StackView(StackView::Axis::Horizontal, content);
    trailing->setObjectName(QStringLiteral("trailingButtonsStackView"));
    trailing->setSpacing(4);
    // The community buttons are children of the stack, not of the content, so hiding the stack
    // hides both. Their names are proper names and are not localized.
    Button* discord = makeIconButton("discordButton", "discord", QStringLiteral("Discord"), trailing);
    Button* instagram = makeIconButton("instagramButton", "instagram", QStringLiteral("Instagram"), trailing);
    trailing->addArrangedSubview(discord);
    trailing->addArrangedSubview(instagram);

    auto* row = new QHBoxLayout(content);
    // Margins of 8 above and below a 40-high button give 8 + 40 + 8 = 56, which is kHeight; change
    // them together.
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(4);
    row->addWidget(sideMenu);
    // The stretch of 1 gives the heading the spare width and keeps the other buttons at the right
    // edge. At the hinted width of 390, with 16 of margins, 12 of spacing, two buttons of 40 and a
    // stack of 84, the heading gets 198.
    row->addWidget(heading, 1);
    row->addWidget(tutorials);
    row->addWidget(trailing);

    // The bar is the receiver of each connection, so Qt drops them when it is destroyed.
    if (auto* bar = qobject_cast<BaseControllersNavigationBarView*>(owner)) {
        connect(sideMenu, &Button::clicked, bar, &BaseControllersNavigationBarView::didTapSideMenuButton);
        connect(tutorials, &Button::clicked, bar, &BaseControllersNavigationBarView::tutorialInfoAction);
        connect(discord, &Button::clicked, bar, &BaseControllersNavigationBarView::didTapDiscordButton);
        connect(instagram, &Button::clicked, bar, &BaseControllersNavigationBarView::didTapInstagramButton);
    }
    return content;
}

// Looked up on each call and not stored, so a bar moved to another screen acts from its new host.
// The result is null while no view controller owns the bar.
ViewController* BaseControllersNavigationBarView::host() const
{
    return ViewController::owning(this);
}

// A tap without a host is logged here, while push() and presentSheet() give up silently.
void BaseControllersNavigationBarView::didTapSideMenuButton()
{
    ViewController* parent = host();
    if (!parent) {
        Diagnostics::log(QStringLiteral("didTapSideMenuButton(_:)"), QStringLiteral("parent not available"));
        return;
    }
    auto menu = Storyboard(QStringLiteral("SideMenu")).instantiate<OrnivelSideMenuViewController>(QStringLiteral("OrnivelSideMenuViewController"));
    if (!menu) return;
    // Set before the menu is presented, so that its first choice already reaches the didSelect
    // methods below.
    menu->setDelegate(this);
    parent->present(std::make_shared<SideMenu>(menu), false);
}

void BaseControllersNavigationBarView::tutorialInfoAction()
{
    push(std::make_shared<TutorialsViewController>());
}

void BaseControllersNavigationBarView::showAllWhatsNew()
{
    push(std::make_shared<AllWhatsNewViewController>());
}

// Needs a host inside a navigation controller. Otherwise the screen is not shown, and this
// reference to it is released on return.
void BaseControllersNavigationBarView::push(std::shared_ptr<ViewController> screen)
{
    ViewController* parent = host();
    if (!parent) return;
    if (NavigationController* navigation = parent->navigationController()) navigation->pushViewController(std::move(screen), true);
}

// The sheet is configured before it is presented, with one detent as its only height. A screen
// that has no sheet controller is presented as it is.
void BaseControllersNavigationBarView::presentSheet(std::shared_ptr<ViewController> screen, const SheetDetent& detent)
{
    ViewController* parent = host();
    if (!parent) return;
    if (SheetPresentationController* sheet = screen->sheetPresentationController()) {
        sheet->setDetents({detent});
        sheet->setPrefersGrabberVisible(true);
    }
    parent->present(std::move(screen), true);
}

void BaseControllersNavigationBarView::didSelectAppTheme()
{
    presentSheet(std::make_shared<AppThemeViewController>(QStringLiteral("AppThemeViewController")), SheetDetent::medium());
}

void BaseControllersNavigationBarView::didSelectHelp()
{
    presentSheet(std::make_shared<HelpBlockViewController>(), SheetDetent::medium());
}

void BaseControllersNavigationBarView::didSelectLegal()
{
    presentSheet(std::make_shared<LegalBlockViewController>(), SheetDetent::medium());
}

void BaseControllersNavigationBarView::didSelectImageSettings()
{
    presentSheet(std::make_shared<ImageSettingsViewController>(), SheetDetent::large());
}

void BaseControllersNavigationBarView::didSelectWhatsNew()
{
    // Kept under its own type because setDelegate() must be called before the pointer is passed on
    // as a plain ViewController. The delegate brings the sheet's "see all" tap back to
    // didTapSeeAllFeatures().
    auto sheet = std::make_shared<WhatsNewViewController>();
    sheet->setDelegate(this);
    presentSheet(sheet, SheetDetent::large());
}

void BaseControllersNavigationBarView::didTapSeeAllFeatures()
{
    showAllWhatsNew();
}

// Nothing follows the sheet when the bar opened it; the launch sequence, by contrast, continues
// from this callback in HomeNavigationController.
void BaseControllersNavigationBarView::whatsNewDidClose(WhatsNewViewController*) {}

void BaseControllersNavigationBarView::didTapDiscordButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("HS_Discord"));
    // The link is read from the shared settings at each tap, so settings replaced later take
    // effect without rebuilding the bar.
    ExternalLink::open(Settings::shared().discordLink);
}

// Logs two events whose names differ in case: one through logEventOnce() before the link is
// opened, one through logEvent() after it.
void BaseControllersNavigationBarView::didTapInstagramButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("HS_Instagram"));
    ExternalLink::open(Settings::shared().instagramLink);
    AnalyticalManager::shared().logEvent(QStringLiteral("HS_INSTAGRAM"), QString());
}

// This getter and the two below are defined here because the header only forward-declares Label
// and Button, and QPointer needs the full type to convert to a raw pointer.
Label* BaseControllersNavigationBarView::headingLabel() const
{
    return m_headingLabel;
}

Button* BaseControllersNavigationBarView::discordButton() const
{
    return m_discordButton;
}

Button* BaseControllersNavigationBarView::instagramButton() const
{
    return m_instagramButton;
}

} // namespace ornivel
