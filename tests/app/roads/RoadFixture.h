#pragma once

#include "tests/support/KitScope.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/support/TempDir.h"
#include "platform/kit/controllers/ViewController.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {
class AppDelegate;
class BulkSaveActionViewController;
class ConsentFormView;
class GalleryViewController;
class OnboardingViewController;
class SceneSession;
class SingleResultCollectionFullScreenImagePreviewViewController;
class TTIResultViewController;
class UnsplashViewController;
class ViewController;
class Window;
} // namespace ornivel

namespace ornivel::test {

// The whole app in this process, as main() builds it: the stand-in on a loopback port, a home
// of its own (every XDG folder and the settings file under one temporary folder), the app
// delegate's launch, every screen's registration and the scene on a kit window. The screens run
// on the manual clock with animations off; waitFor() moves that clock on while it waits, so
// that timed steps (the splash statuses, delayed sheets) come as they would for a person.
class RoadFixture : public ::testing::Test {
protected:
    RoadFixture();
    ~RoadFixture() override;
    void SetUp() override;
    void TearDown() override;

    // One start of the app with these links on its command line; a second call is a later start
    // of the same home (the first run ends before).
    void startApp(const QList<QUrl>& links = {});
    void quitApp();
    // The first start as a person takes it (the onboarding, the consent form, the prompt-history
    // introduction), quit, and started again: the home of a returning user, without the
    // walkthrough. Leaves the app on its home tab.
    void startAsReturningUser();
    // Taps through the first start's screens up to the walkthrough over the home tab.
    void passFirstStart();
    // The first start's onboarding once its Get Started has faded in, as a person taps it only
    // then; null when it does not come.
    OnboardingViewController* readyOnboarding();
    // Get Started tapped on it: the consent form once it shows over the home, or null.
    ConsentFormView* getStarted(OnboardingViewController& onboarding);

    Window& window();
    // Runs the app until the condition holds, the manual clock moving on a tenth of a second a
    // turn; false after the (real) deadline.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60'000);
    // Runs the app for this much of its own clock, a quarter of a second a turn, each turn's posted
    // work delivered: what settles over a while (a layout, the focus, queued accessibility events,
    // an animation) has settled after it however slow the machine is.
    void runFor(double seconds);
    // Until the top-most screen is of this class.
    template <typename T>
    T* waitForScreen(int timeoutMs = 60'000)
    {
        T* found = nullptr;
        waitFor([&] { return (found = dynamic_cast<T*>(topMost())) != nullptr; }, timeoutMs);
        return found;
    }
    ViewController* topMost();
    // The child screen of this class embedded in the parent (a tab of the photo lab), or null.
    template <typename T>
    static T* childOf(ViewController& parent)
    {
        for (const auto& child : parent.children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    // The class names of the screens on show, for failure messages.
    QString screens();
    // The window in light and in dark as road_<name>_light and road_<name>_dark; the app's own
    // style comes back afterwards.
    void screenshot(const QString& name);
    // Opens the tools tab and the tool of the catalogue with this feature id; false when either
    // is not there (the test then says why).
    bool openTool(qint64 featureId);
    // On the sample home of the fill or outpaint tool: taps the first sample's card once the
    // catalogue's samples are in, with a screenshot of the home first.
    bool openFirstSample(const QString& screenshotName);
    // On the home tab: this prompt typed and Generate tapped; the text-to-image result screen once
    // it shows a picture, or null.
    TTIResultViewController* generateFromHome(const QString& prompt);
    // On the home: the full-screen preview of this many plain pictures of the test's own, on the
    // first, once it is on show and its push done; null when it does not come.
    SingleResultCollectionFullScreenImagePreviewViewController* previewOfPlainPictures(int count);
    // In the photo lab: its stock-photos source, a search by the first suggested tag, and the
    // results in; that source's screen, or null (the test then says why).
    UnsplashViewController* searchStockPhotos(GalleryViewController& lab);
    // On a result screen: a long press on its download item, the bulk-save introduction (with a
    // screenshot under this name when one is given) and Got it; the bulk-save sheet, or null.
    BulkSaveActionViewController* openBulkSave(const QString& introScreenshotName = {});
    // The last request the stand-in received under a path that starts with this prefix.
    std::optional<standin::Record> lastRequest(const QString& pathPrefix) const;
    // Whether the stand-in received a request under this path (and with this field text).
    bool received(const QString& path, const QString& field = {}, const QString& value = {}) const;
    // The SDK record of this home: the events, in order.
    QStringList loggedEvents() const;
    // Analytics events logged under this name, with their parameters as JSON text.
    QStringList analytics(const QString& name) const;

    // Whether the screens animate (on the manual clock) in the next start; off unless a road asks.
    bool animated = false;
    TempDir home;
    standin::StandinServer server;
    QString settingsPath;
    QList<QUrl> opened; // addresses the SDK layers asked the desktop to open (none is opened)
    std::shared_ptr<RecordingLinkOpener> links; // addresses the screens opened (none is opened)
    QString serverName; // the running app's single-instance socket
    std::optional<KitScope> scope;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<SceneSession> scene;

private:
    QMap<QByteArray, QByteArray> m_environment;
    QString m_applicationName;
    std::function<bool(const QUrl&)> m_previousOpener;
};

} // namespace ornivel::test
