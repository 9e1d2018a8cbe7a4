/*
 * Sets up the home area's tab controller: its bar, which tabs stay and how their items look. The
 * constructor installs the bar and gives the two home screens a factory for their top bar. Once
 * the view loads, unwanted tabs are filtered out; each appearance then sets icons and insets, and
 * a trait change sets the icons again. Filtering has to come first, because icons and labels are
 * assigned by tab position.
 */
#include "app/navigation/HomeTabController.h"

#include "app/navbar/BaseControllersNavigationBarView.h"
#include "app/navigation/CustomHeightTabBar.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/TabBarItem.h"
#include "platform/kit/controllers/Window.h"
#include "ui/style/Typography.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace ornivel {

// Redraws an asset at the fixed tab icon size. A missing asset gives a null image and leaves the
// tab without an icon.
Image HomeTabController::tabIcon(const QString& name)
{
    const Image source = ImageAssets::named(name);
    if (source.isNull()) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At least two pixels per point: a screen ratio of 1 still gives 2, and a ratio of 3 gives 3.
    // Without a screen the result is also 2.
    const double scale = std::max(2.0, screen ? screen->devicePixelRatio() : 1.0);
    const QSize size = kIconSize;
    QImage canvas(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before a partly transparent icon
    // is drawn over it.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fills the whole canvas, so a source with other proportions than kIconSize is stretched.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size) * scale), source.oriented());
    // Painting has to end before the canvas is handed on. The scale passed with it brings the
    // pixel size back to kIconSize in points.
    painter.end();
    return Image(canvas, scale);
}

const QStringList& HomeTabController::droppedTabClasses()
{
    // Names include the namespace because QObject::inherits() compares them with the full class
    // name in the meta-object. A renamed class would no longer match, and its tab would stay.
    static const QStringList names{QStringLiteral("ornivel::ImageRemixBaseViewController"),
                                   QStringLiteral("ornivel::InpaintingBaseViewController")};
    return names;
}

HomeTabController::HomeTabController()
    : m_bar(new CustomHeightTabBar)
{
    m_bar->setObjectName(QStringLiteral("homeTabBar"));
    m_bar->setBackgroundColor(Color::dynamic(QColor(0xF4, 0xF0, 0xFB), QColor(0x1C, 0x1A, 0x22)));
    setTabBar(m_bar);
    // The text-to-image home shows the app's own top bar, which lives in the shell.
    TextToImageBaseViewController::setNavigationBarFactory(
        [](QWidget* parent) -> QWidget* { return new BaseControllersNavigationBarView(parent); });
    // Both lambdas capture nothing, so the factories remain usable after this controller is
    // destroyed.
    ToolsViewController::setNavigationBarFactory(
        [](QWidget* parent) -> QWidget* { return new BaseControllersNavigationBarView(parent); });
}

// Dark assets have the plain name and the others a suffix: "homeIdle" in dark style,
// "homeIdleLight" in any other.
QString HomeTabController::iconSuffix(UserInterfaceStyle style)
{
    return style == UserInterfaceStyle::Dark ? QString() : QStringLiteral("Light");
}

void HomeTabController::viewDidLoad()
{
    filterTabs();
}

void HomeTabController::filterTabs()
{
    Tabs kept;
    for (const auto& controller : viewControllers()) {
        const bool dropped = std::any_of(droppedTabClasses().begin(), droppedTabClasses().end(), [&](const QString& name) {
            // Matches subclasses of the listed classes too. Tabs that are kept stay in their
            // order.
            return controller->inherits(name.toLatin1().constData());
        });
        if (!dropped) kept << controller;
    }
    setViewControllers(kept, false);
}

void HomeTabController::viewWillAppear(bool)
{
    setTabIcons(iconSuffix(traitCollection().userInterfaceStyle));
    applyTabStyling();
}

void HomeTabController::traitCollectionDidChange(const std::optional<TraitCollection>&)
{
    // The icons follow the style in effect now; inferring it from the previous one goes wrong
    // when there is no previous one or the style did not change.
    setTabIcons(iconSuffix(traitCollection().userInterfaceStyle));
}

void HomeTabController::setTabIcons(const QString& suffix)
{
    static const QList<QPair<QString, QString>> icons{{QStringLiteral("homeIdle"), QStringLiteral("homeSelect")},
                                                      {QStringLiteral("toolsIdle"), QStringLiteral("toolsSelect")}};
    static const QStringList labels{QStringLiteral("Home"), QStringLiteral("Tools")};
    const Tabs tabs = viewControllers();
    // Stops at the shorter list: with one tab only the first pair is used, and a third tab would
    // keep the item it came with.
    for (int i = 0; i < std::min(int(tabs.size()), int(icons.size())); ++i) {
        TabBarItem* item = tabs[i]->tabBarItem();
        // The visible title is emptied and the name goes to the accessibility label, so the tab
        // shows only its icon but can still be announced.
        item->setTitle(QString());
        item->setAccessibilityLabel(localized(labels[i]));
        item->setRenderingMode(TabBarItem::RenderingMode::Original);
        item->setImage(tabIcon(icons[i].first + suffix));
        item->setSelectedImage(tabIcon(icons[i].second + suffix));
    }
}

void HomeTabController::applyTabStyling()
{
    m_bar->setTitleFont(Typography::font(FontFace::SemiBold, 12));
    const QList<Window*> windows = Window::windows();
    // Without a window, or with a bottom inset below 1, the icons keep the insets they have.
    if (windows.isEmpty() || windows.first()->safeAreaInsets().bottom() < 1) return;
    // Ten more at the top and ten less at the bottom cancel out in height, so the icon moves down
    // by 10 without changing size.
    for (const auto& controller : viewControllers()) controller->tabBarItem()->setImageInsets(QMargins(0, 10, 0, -10));
}

} // namespace ornivel
