#include "tests/app/roads/RoadFixture.h"

#include "app/launch/AppDelegate.h"
#include "app/scene/DeeplinksManager.h"
#include "app/scene/AppStart.h"
#include "app/scene/SceneSession.h"
#include "app/navigation/HomeNavigationController.h"
#include "app/screens/AppScreens.h"
#include "app/splash/SplashViewController.h"
#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/PreviewPictures.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/roads/inpainting/home/GifCollectionViewCell.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/TableView.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "ui/controls/GenerateButtonView.h"
#include "platform/kit/views/Button.h"
#include "platform/sdk/ConsentFormView.h"
#include "ui/home/HomeViewModel.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/net/NetworkPathMonitor.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/SdkLog.h"
#include "tests/support/SdkLogReader.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsReport.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HomeEnvironment.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"
#include "ui/style/ViewAlpha.h"
#include "tests/support/StandinFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <utility>

namespace ornivel::test {

namespace {

// What a run in a home of its own changes.
const QByteArrayList kEnvironment = kHomeVariables + QByteArrayList{"ORNIVEL_SETTINGS", "ORNIVEL_PHOTO_LIBRARY_ACCESS"};

// Grows by one with each start in this process, so a road that starts the app twice gets socket
// names ending in -1 and -2, and the second start cannot meet the first one's socket.
int& startCount()
{
    static int count = 0;
    return count;
}

} // namespace

// Defined here and not in the header, where AppDelegate and SceneSession are just declared: the
// unique_ptr members need the complete types to delete them.
RoadFixture::RoadFixture() = default;
RoadFixture::~RoadFixture() = default;

void RoadFixture::SetUp()
{
    // The app builds its shared container once a process, with the first run's services in it;
    // ctest gives every road a process of its own.
    static bool roadRan = false;
    // std::exchange hands back the old value, so the first road sees false and passes, while a
    // second in the same process sees true and stops before it has touched the environment.
    ASSERT_FALSE(std::exchange(roadRan, true))
        << "one road per process: run the roads through ctest, or one at a time with --gtest_filter";
    ASSERT_TRUE(home.isValid());
    // Saved before anything is changed. A variable that is not set comes back as a null array,
    // which differs from an empty one, and TearDown relies on that difference.
    for (const QByteArray& name : kEnvironment) m_environment.insert(name, qgetenv(name.constData()));
    const QByteArray root = home.path().toUtf8();
    pointHomeAt(root);
    qunsetenv("ORNIVEL_SETTINGS");
    // The desktop's photo-library permission, granted once by the person at the machine.
    qputenv("ORNIVEL_PHOTO_LIBRARY_ACCESS", "authorized");
    QDir().mkpath(home.path("runtime"));
    // The XDG rules ask for a runtime folder that its owner alone can enter, and Qt warns about
    // one with wider permissions.
    QFile::setPermissions(home.path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_applicationName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("ornivel"));

    // The server has to be up before the settings are written, because they are made from it and
    // must lead the app to the port it listens on.
    ASSERT_TRUE(server.start());
    server.setRemoteConfig(bundledRemoteConfig());
    server.setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
    settingsPath = home.path(QStringLiteral("config/ornivel/settings.json"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath).path()));
    ASSERT_TRUE(writeStandinSettings(server, settingsPath));

    // The machine of the suite may have no network but the loopback one.
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::satisfied);
    Reachability::setTestOverride(true);
    links = std::make_shared<RecordingLinkOpener>();
    LinkOpener::setShared(links);
    // Answering true tells the caller that the address was opened, though it is just noted in the
    // list. The handler holds this fixture, so TearDown must put the previous one back before the
    // fixture goes.
    m_previousOpener = UrlOpener::setHandler([this](const QUrl& url) {
        opened << url;
        return true;
    });
}

void RoadFixture::TearDown()
{
    // The app ends first, while the server, the stores and the link openers it may still use on
    // its way out are in place.
    quitApp();
    UrlOpener::setHandler(m_previousOpener);
    LinkOpener::setShared(nullptr);
    Reachability::setTestOverride(std::nullopt);
    NetworkPathMonitor::setTestOverride(std::nullopt);
    server.stop();
    DefaultsStore::setStandard(nullptr);
    SdkLog::shared().setPath(QString());
    QCoreApplication::setApplicationName(m_applicationName);
    for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it) {
        // A variable that was not set is removed again; setting it to an empty value would leave
        // the process with a different environment from the one it had.
        if (it.value().isNull()) qunsetenv(it.key().constData());
        else qputenv(it.key().constData(), it.value());
    }
}

void RoadFixture::startApp(const QList<QUrl>& links)
{
    // Ends an earlier run in the same home; on the first start there is no scope and this does
    // nothing.
    quitApp();
    // A new start reads the stores from their files, as a new process would.
    DefaultsStore::setStandard(nullptr);
    SdkLog::shared().setPath(QString());
    // A link left over from the earlier run would otherwise be handled by this one, since the
    // manager is shared by the whole process.
    DeeplinksManager::shared().pendingDeeplinkToHandle.reset();
    // The shared home state lives as long as this process; a new start of the app begins with
    // the state a new process has.
    HomeViewModel& state = HomeViewModel::shared();
    state.remoteSuccess = std::nullopt;
    state.InternetStatus = std::nullopt;
    state.LiveInternetConnection = std::nullopt;
    state.ConsentForm.reset();
    state.isRmoteConfigLoaded = false;
    state.showInteractiveOnboarding = false;
    state.isInteractiveOnboardingCurrentlyActive = false;

    // As main() does, in its order.
    SettingsReport report = SettingsReport::load(Settings::resolvePath(settingsPath));
    // A failed ASSERT just returns from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(report.problems.isEmpty()) << report.problems.join(u'\n').toStdString();
    // The settings are taken out of the report before the next line moves it away; the other order
    // would read a moved-from object.
    Settings::setShared(report.settings);
    SettingsReport::setShared(std::move(report));
    // Creates the window and the clock, so it comes before the first use of window(), which reads
    // the scope unchecked.
    scope.emplace(animated);
    QStringList arguments{QStringLiteral("ornivel")};
    for (const QUrl& link : links) arguments << link.toString();
    // A socket of this run's own: a start of the suite elsewhere on the machine is not this app.
    serverName = QStringLiteral("ornivel-road-%1-%2").arg(QCoreApplication::applicationPid()).arg(++startCount());
    delegate = std::make_unique<AppDelegate>();
    std::unique_ptr<SingleInstance> instance = AppStart::launch(*delegate, arguments, serverName);
    ASSERT_TRUE(instance);
    registerAppScreens();

    window().setWindowTitle(QStringLiteral("Ornivel"));
    // The scene takes over the single-instance socket, so the socket's life is tied to the scene
    // and not to this function.
    scene = SceneSession::start(window(), arguments, std::move(instance));
}

// Takes the run down from the scene through the window to the delegate, which therefore outlives
// the screens. The scope doubles as the sign that an app is running, so a second call, such as the
// one in TearDown after a road has quit by itself, does nothing.
void RoadFixture::quitApp()
{
    if (!scope) return;
    scene.reset();
    // Screens released by a dismissal's queued clean-up go before the window does.
    runPending();
    scope.reset();
    runPending();
    delegate.reset();
}

OnboardingViewController* RoadFixture::readyOnboarding()
{
    auto* onboarding = waitForScreen<OnboardingViewController>();
    const bool ready = onboarding && waitFor([&] {
        // Being tappable is not enough while the button fades in; 0.99 in place of 1 leaves room
        // for rounding in the opacity.
        return KitDriver::isTappable(onboarding->getStartedButton()) && ViewAlpha::alpha(onboarding->getStartedButton()) > 0.99;
    });
    return ready ? onboarding : nullptr;
}

ConsentFormView* RoadFixture::getStarted(OnboardingViewController& onboarding)
{
    if (!KitDriver::tap(onboarding.getStartedButton())) return nullptr;
    ConsentFormView* consent = nullptr;
    // The pointer may already be set while the form is still hidden, so the result of the wait
    // decides, not the pointer: a form that never showed gives null.
    return waitFor([&] { return (consent = window().findChild<ConsentFormView*>()) && consent->isVisible(); }) ? consent : nullptr;
}

void RoadFixture::passFirstStart()
{
    OnboardingViewController* onboarding = readyOnboarding();
    ASSERT_TRUE(onboarding) << screens().toStdString();
    ConsentFormView* consent = getStarted(*onboarding);
    ASSERT_TRUE(consent) << KitDriver::failureReason().toStdString() << " (" << screens().toStdString() << ")";
    ASSERT_TRUE(KitDriver::tap(consent, QStringLiteral("consentButton"))) << KitDriver::failureReason().toStdString();
    auto* history = waitForScreen<PromptHistoryOnboardingViewController>();
    ASSERT_TRUE(history) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(history->view(), QStringLiteral("crossButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<TextToImageBaseViewController*>(topMost()); })) << screens().toStdString();
}

// Two starts in one home: the first goes through the introductions so that their completion is
// stored, the second reads that from the files and must land on the home tab without them.
void RoadFixture::startAsReturningUser()
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_NO_FATAL_FAILURE(passFirstStart());
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<TextToImageBaseViewController*>(topMost()); })) << screens().toStdString();
}

bool RoadFixture::openTool(qint64 featureId)
{
    if (!KitDriver::tap(&window(), QStringLiteral("tabBarItem1"))) return false;
    auto* tools = waitForScreen<ToolsViewController>();
    // The tab can be on top before its catalogue has come, so an empty list means waiting and not
    // a missing tool.
    if (!tools || !waitFor([&] { return !tools->tools().isEmpty(); })) return false;
    // The index in the catalogue doubles as the row of the table, so this holds as long as the
    // table shows the tools in the list's order.
    for (int row = 0; row < tools->tools().size(); ++row)
        if (tools->tools().at(row).feature_id == featureId)
            return KitDriver::tapItem(tools->toolsTableView(), IndexPath::forItem(row)) &&
                   waitFor([&] { return topMost() != tools; });
    return false;
}

// The samples are in section 1, so the grid needs at least two sections. A cell exists just once
// it has been laid out, which is why each turn of the wait lays out the grid before asking for it.
bool RoadFixture::openFirstSample(const QString& screenshotName)
{
    auto* home = waitForScreen<GenerativeFillHomeViewController>();
    if (!home) return false;
    GifCollectionViewCell* card = nullptr;
    CollectionView* grid = home->collectionView();
    const bool shown = waitFor([&] {
        grid->layoutIfNeeded();
        return grid->numberOfSections() > 1 && grid->numberOfItems(1) > 0 &&
               (card = qobject_cast<GifCollectionViewCell*>(grid->cellForItem(IndexPath::forItem(0, 1))));
    });
    if (!shown) return false;
    screenshot(screenshotName);
    return KitDriver::tap(card->gifImageView()) && waitFor([&] { return topMost() != home; });
}

TTIResultViewController* RoadFixture::generateFromHome(const QString& prompt)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    TTISingleViewController* input = home ? home->ttiSingleViewController() : nullptr;
    if (!input || !KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), prompt) ||
        !KitDriver::tap(input->generateButtonView()))
        return nullptr;
    auto* result = waitForScreen<TTIResultViewController>();
    const bool shown = result && waitFor([&] {
        // One collection means that the first generation has arrived; the second condition makes
        // sure that no other screen covers the result when it is handed back.
        return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result;
    });
    return shown ? result : nullptr;
}

SingleResultCollectionFullScreenImagePreviewViewController* RoadFixture::previewOfPlainPictures(int count)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    if (!home) return nullptr;
    QList<Image> pictures;
    for (int i = 0; i < count; ++i) {
        QImage picture(300, 400, QImage::Format_RGB32);
        // Spreads the hues evenly so the pictures can be told apart: four pictures get 0, 90, 180
        // and 270. As i stays below count, the hue stays below 360, the limit of fromHsv, and a
        // count of zero skips the division altogether.
        picture.fill(QColor::fromHsv(i * 360 / count, 160, 200));
        pictures << Image(picture);
    }
    if (!SingleResultCollectionFullScreenImagePreviewViewController::open(home->navigationController(), PreviewPictures(pictures), 0))
        return nullptr;
    SingleResultCollectionFullScreenImagePreviewViewController* preview = nullptr;
    waitFor([&] {
        preview = dynamic_cast<SingleResultCollectionFullScreenImagePreviewViewController*>(topMost());
        return preview && preview->view()->isVisible() && !preview->navigationController()->isTransitioning();
    });
    return preview && preview->view()->isVisible() ? preview : nullptr;
}

// Goes from the third album entry to the embedded stock screen, waits for its suggested tags, taps
// the first and waits for results. Null at whichever of these steps fails.
UnsplashViewController* RoadFixture::searchStockPhotos(GalleryViewController& lab)
{
    if (!KitDriver::tapItem(lab.albumCollectionView(), IndexPath::forItem(2))) return nullptr;
    UnsplashViewController* stock = nullptr;
    if (!waitFor([&] { return (stock = childOf<UnsplashViewController>(lab)) && !stock->searchView()->tags().isEmpty(); }))
        return nullptr;
    // The chips come once the tab has been laid out on screen.
    if (!waitFor([&] {
            stock->searchView()->tagCollectionView()->layoutIfNeeded();
            // The tap is itself the condition: it is tried again until a chip is there to take it,
            // and the wait ends with the first that succeeds, so the search is started once.
            return KitDriver::tapItem(stock->searchView()->tagCollectionView(), IndexPath::forItem(0));
        }))
        return nullptr;
    return waitFor([&] { return stock->imageCollectionView()->numberOfItems(0) > 0; }) ? stock : nullptr;
}

BulkSaveActionViewController* RoadFixture::openBulkSave(const QString& introScreenshotName)
{
    QWidget* download = KitDriver::findWidget(&window(), QStringLiteral("downloadItem"));
    // The press is timed on the scope's clock, the one the screens run on; a real second of
    // waiting would not move their long-press timer.
    if (!download || !KitDriver::longPress(download, QRectF(download->rect()).center(), 1.0, scope->clock())) return nullptr;
    auto* intro = waitForScreen<BulkSaveIntroViewController>();
    if (!intro) return nullptr;
    if (!introScreenshotName.isEmpty()) screenshot(introScreenshotName);
    if (!KitDriver::tap(intro->view(), QStringLiteral("gotItButton"))) return nullptr;
    return waitForScreen<BulkSaveActionViewController>();
}

std::optional<standin::Record> RoadFixture::lastRequest(const QString& pathPrefix) const
{
    // The list is kept in a local so that both iterators belong to the same one. Walking it
    // backwards finds the newest match first.
    const QList<standin::Record> records = server.records();
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        if (it->path.startsWith(pathPrefix)) return *it;
    return std::nullopt;
}

// Valid just between startApp and quitApp, as the scope is read without a check.
Window& RoadFixture::window()
{
    return scope->window();
}

// The condition is tried before the clock moves, so one that already holds costs no app time, and
// again after the step, so its effect is seen in the same turn. A sheet delayed by two seconds
// takes about twenty turns; the timeout counts real time.
bool RoadFixture::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return runUntil([&] {
        if (condition()) return true;
        scope->advance(0.1);
        return condition();
    }, timeoutMs);
}

void RoadFixture::runFor(double seconds)
{
    // A quarter of a second a turn: a transition ends within two, and each turn's drawing is what
    // a sanitized run pays for.
    runPending();
    // Whole turns are run, so the time is rounded up: 0.6 seconds becomes three turns, or 0.75. A
    // quarter is exact in binary, so one second is four turns without drift, and zero just
    // delivers what was already posted.
    for (double passed = 0; passed < seconds; passed += 0.25) {
        scope->advance(0.25);
        runPending();
    }
}

ViewController* RoadFixture::topMost()
{
    return KitDriver::topMost(&window());
}

QString RoadFixture::screens()
{
    return KitDriver::controllerStack(&window()).join(QStringLiteral(" > "));
}

void RoadFixture::screenshot(const QString& name)
{
    // A failure here marks the road as failed but lets it go on, as a missing picture does not
    // keep later steps from running.
    EXPECT_TRUE(Screenshots::keepInLightAndDark(window(), QStringLiteral("road_") + name));
    QCoreApplication::processEvents();
}

// An empty field name asks about the path alone. Otherwise path and field text must match in the
// same record; two requests that each fit one half do not count.
bool RoadFixture::received(const QString& path, const QString& field, const QString& value) const
{
    for (const auto& record : server.records())
        if (record.path == path && (field.isEmpty() || record.field(field) == value)) return true;
    return false;
}

QStringList RoadFixture::loggedEvents() const
{
    return SdkLogReader(SdkLog::shared().path()).events();
}

// Gives one string for each matching event in logged order, so a road can check how often an event
// was sent as well as with what.
QStringList RoadFixture::analytics(const QString& name) const
{
    QStringList parameters;
    for (const SdkLogEntry& entry : SdkLogReader(SdkLog::shared().path()).entries(QStringLiteral("analytics.logEvent")))
        if (entry.text("name") == name) {
            // An event logged without parameters has no such key; a const lookup of it is undefined.
            const auto found = entry.arguments.find("parameters");
            parameters << QString::fromStdString(found != entry.arguments.end() ? found->dump() : std::string("null"));
        }
    return parameters;
}

} // namespace ornivel::test
