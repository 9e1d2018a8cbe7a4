#pragma once

#include "app/community/CommunityViews.h"
#include "app/sidemenu/SideMenuScreens.h"
#include "app/theme/ThemeScreens.h"
#include "data/config/StandardDefaults.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/base/Appearance.h"
#include "platform/settings/Settings.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/FakeOpenersScope.h"
#include "tests/support/KitScope.h"

#include <QStringList>

#include <memory>

namespace ornivel::test {

// What the shell's menu, theme and bar tests run in: a phone window on the manual clock, recording
// openers, the SDK log (analytics) and console lines of the test's own, a defaults file of its own,
// link settings, and the screens and nibs registered.
class ShellTestScope {
public:
    static inline const QString kWebApp = QStringLiteral("https://app.example.com/");
    static inline const QString kInstagram = QStringLiteral("https://instagram.example.com/ornivel");
    static inline const QString kTwitter = QStringLiteral("https://twitter.example.com/ornivel");
    static inline const QString kPinterest = QStringLiteral("https://pinterest.example.com/ornivel");
    static inline const QString kDiscord = QStringLiteral("https://discord.example.com/invite/ornivel");

    explicit ShellTestScope(bool animations = false) : kit(animations)
    {
        m_previousDefaults = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(sdk.dir.path("defaults.json")));
        Settings settings;
        settings.webAppLink = kWebApp;
        settings.instagramLink = kInstagram;
        settings.twitterLink = kTwitter;
        settings.pinterestLink = kPinterest;
        settings.discordLink = kDiscord;
        m_previousSettings = Settings::setShared(settings);
        registerSideMenuScreens();
        registerThemeScreens();
        registerCommunityViews();
    }

    ~ShellTestScope()
    {
        StandardDefaults::shared().setThemeApplier({});
        Appearance::shared().setSystemStyle(UserInterfaceStyle::Light);
        Settings::setShared(m_previousSettings);
        DefaultsStore::setStandard(m_previousDefaults);
    }

    ShellTestScope(const ShellTestScope&) = delete;
    ShellTestScope& operator=(const ShellTestScope&) = delete;

    // The analytics events sent so far, as "name" or "name|touch point".
    QStringList events() const
    {
        QStringList names;
        for (const SdkLogEntry& entry : sdk.log().entries(QStringLiteral("analytics.logEvent"))) {
            QString line = entry.text("name").value_or(QString());
            const auto parameters = entry.arguments.find("parameters");
            if (parameters != entry.arguments.end() && parameters->contains("touch_Point"))
                line += QLatin1Char('|') + QString::fromStdString(parameters->at("touch_Point").get<std::string>());
            names << line;
        }
        return names;
    }

    Window& window() const { return const_cast<KitScope&>(kit).window(); }

    SdkTestScope sdk;
    KitScope kit;
    FakeOpenersScope openers;

private:
    std::shared_ptr<DefaultsStore> m_previousDefaults;
    Settings m_previousSettings;
};

} // namespace ornivel::test
