#pragma once

#include "app/di/Resolver.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <functional>

namespace ornivel::test {

// A screen that stacks the controls a test puts on it, as the settings sheet does.
class ControlsScreen : public ViewController {
public:
    using Build = std::function<void(QWidget* view, QVBoxLayout* column)>;
    explicit ControlsScreen(Build build) : m_build(std::move(build)) {}

protected:
    void viewDidLoad() override
    {
        view()->setObjectName(QStringLiteral("controlsScreen"));
        auto* column = new QVBoxLayout(view());
        column->setContentsMargins(16, 60, 16, 16);
        column->setSpacing(24);
        m_build(view(), column);
        column->addStretch();
    }

private:
    Build m_build;
};

// The stores of a temporary folder, remote configuration from a stand-in, and a home state of
// the test's own built from the program's container.
class ControlsFixture : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        container = Resolver::makeContainer();
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    }

    void fetch(const QByteArray& document)
    {
        server.setRemoteConfig(document);
        home->remoteSuccess = std::nullopt;
        home->fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return home->remoteSuccess.value() == true; }));
    }

    // The window in light and in dark, kept as <name>_light.png and <name>_dark.png.
    static void shoot(KitScope& scope, const QString& name, const QString& heading = {})
    {
        EXPECT_TRUE(Screenshots::keepInLightAndDark(scope.window(), name, heading));
    }

    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
};

} // namespace ornivel::test
