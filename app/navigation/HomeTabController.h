#pragma once

#include "platform/core/Image.h"
#include "platform/kit/controllers/TabBarController.h"

#include <QStringList>

namespace ornivel {

class CustomHeightTabBar;

// The root of the home area. Its storyboard gives it one tab per feature home; at load it drops
// the image-remix and inpainting homes (the tools screen reaches them), leaving the text-to-image
// home at index 0 and the tools screen at index 1. Both tabs show theme-dependent icons without
// titles.
class HomeTabController : public TabBarController {
    Q_OBJECT
public:
    static constexpr QSize kIconSize{62, 38};
    // Classes whose screens are no tab of their own.
    static const QStringList& droppedTabClasses();

    HomeTabController();

    CustomHeightTabBar* customTabBar() const { return m_bar; }

    // "" for the dark icons, "Light" for the light ones.
    static QString iconSuffix(UserInterfaceStyle style);
    // The named asset redrawn at kIconSize at the screen's scale; none when the asset is missing.
    static Image tabIcon(const QString& name);
    // The icons "homeIdle"/"homeSelect" and "toolsIdle"/"toolsSelect" with the suffix.
    void setTabIcons(const QString& suffix);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    void filterTabs();
    void applyTabStyling();

    CustomHeightTabBar* m_bar = nullptr;
};

} // namespace ornivel
