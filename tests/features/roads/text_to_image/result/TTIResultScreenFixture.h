/*
 * The fixture puts a result controller on a real navigation stack and lets it talk to the server
 * of the base fixture. SetUp installs the shared container, registers the screens, then builds a
 * second container whose network manager is the base's own; push() resolves the use cases from
 * that one, wraps a job in a view model and pushes the screen, which generates when it appears.
 * The helpers read the outcome back from the screen's collections, the server's records or the
 * window's topmost controller. They reach the screen through a weak pointer, so push() comes first
 * and the screen must still be alive.
 */
#pragma once

// The result screen in a navigation stack, as the input pushes it, with its view model sending to a
// stand-in of the test's own.
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "app/di/Resolver.h"
#include "data/config/StandardDefaults.h"
#include "data/storage/LocalImagesManager.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageInputScreens.h"
#include "features/roads/text_to_image/result/TTIResultScreens.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/home/HomeViewModel.h"

#include <QDir>

namespace ornivel::test {

// Serves both to queue a reply for the next generation and to tell a generation from other
// requests in the records.
inline const QString kGenerations = QStringLiteral("/v1/ornivel/ios/generations");

// The program's container with the remote readers of the saving tests: the input screens and the
// home state reach it.
inline std::unique_ptr<Container> resultScreenAssembly()
{
    std::unique_ptr<Container> container = Resolver::makeContainer();
    // Made with an empty configuration, unlike the manager SetUp puts into the fixture's own
    // container, so a job that is to reach the test's server has to go through that container.
    container->registerFactory<NetworkManagerProtocol>(
        [](Container&) { return std::make_shared<NetworkManagerImpl>(HttpSession::shared(), NetworkManagerConfig{}); },
        Scope::container);
    container->registerFactory<GetProcessingDialogCrossTimeProtocol>([](Container&) { return std::make_shared<RemoteDialogCross>(); },
                                                                     Scope::container);
    container->registerFactory<GetProcessingFailedTimeProtocol>([](Container&) { return std::make_shared<RemoteFailed>(); },
                                                                Scope::container);
    container->registerFactory<GetTapsRequiredToShowVariateOnboardingProtocol>([](Container&) { return std::make_shared<RemoteTaps>(); },
                                                                              Scope::container);
    return container;
}

// The navigation stack keeps a pushed screen alive; the fixture holds the view model strongly and
// the screen weakly.
class TTIResultScreenTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        // First, because the base's manager is copied into the factory further down.
        GenerationServiceTest::SetUp();
        SharedContainer::install(&resultScreenAssembly);
        registerResultCollectionsScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerTextToImageInputScreens();
        registerTTIResultScreens();
        container = Resolver::makeContainer();
        container->registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
        // A bare root controller gives the stack a depth of 1 before any push, which is what
        // screenIsOnStack() counts from.
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
    }

    // The screen as the input pushes it: made by its identifier, handed a view model of the job.
    TTIResultViewController& push(TextToImageDetail detail)
    {
        auto screen = Storyboard(QStringLiteral("Result")).instantiate<TTIResultViewController>(QStringLiteral("ResultBaseViewController"));
        // EXPECT rather than ASSERT: a fatal assertion needs a function returning void, and this
        // one returns a reference.
        EXPECT_TRUE(screen);
        Container& c = *container;
        // The use cases are resolved at this moment, so a test that wants another transport
        // changes the container before it calls push().
        viewModel = std::make_shared<TTIResultViewModel>(
            std::move(detail), c.require<GenerateImageFromPromptProtocol>(), c.require<GenerateImageUsingUnclipProtocol>(),
            c.require<GenerateVariationProtocol>(), c.require<EnhanceImageProtocol>(), c.require<FacefixImageProtocol>(),
            c.require<GenerateImageUsingRemixProtocol>(), c.require<LocalImagesManager>(), *home, analytics);
        // Set before the push, since the first appearance already starts the generation from this
        // view model.
        screen->setViewModel(viewModel);
        navigation->pushViewController(screen, false);
        this->screen = screen;
        return *screen;
    }

    // Without a seed one is drawn for each generation; job("a fox", 4242, true) sends 4242 every
    // time.
    static TextToImageDetail job(const QString& prompt, std::optional<quint64> seed = std::nullopt, bool fixed = false)
    {
        TextToImageDetail detail;
        detail.prompt = prompt;
        detail.seed = seed;
        detail.isFixedSeedEnabled = fixed;
        detail.modelIdentifier = std::nullopt;
        return detail;
    }

    // Dereferences the locked pointer unchecked, so this and the helpers built on it are for use
    // while the screen is alive, not after it has been popped.
    ResultCollectionsComponentViewController& component() { return screen.lock()->collectionsComponent(); }
    qsizetype pictures() { return component().allCollectionImages().size(); }
    qsizetype collections() { return component().collectionsDataProvider().imageCollections().size(); }
    bool waitForPictures(qsizetype count)
    {
        // The count must match exactly and the processing flag must be down, so that a following
        // tap starts a new job instead of meeting the one that is just ending.
        return runUntil([&] { return pictures() == count && !viewModel->showProcessing.value(); }, 20000);
    }
    // Null when nothing is on top, and also when a controller of another kind covers the dialog.
    DialogViewController* dialogOnTop() { return qobject_cast<DialogViewController*>(KitDriver::topMost(&scope.window())); }
    // Root plus result make 2; a save screen pushed on top makes 3 and gives false as well.
    bool screenIsOnStack() const { return navigation->viewControllers().size() == 2; }
    QStringList sentSeeds() const
    {
        QStringList seeds;
        // One entry per recorded request, in order, so entry 1 belongs to the second request.
        for (const auto& record : server.records()) seeds << textParts(record).value("seed");
        return seeds;
    }
    std::optional<quint64> shownSeed()
    {
        const auto settings = component().selectedImageSettingsProvider();
        // Empty in three cases: nothing selected, settings of another kind than text-to-image, or
        // a job that carries no seed.
        return settings && settings->as<TextToImageDetail>() ? settings->as<TextToImageDetail>()->seed : std::nullopt;
    }

    // Members are destroyed from the bottom up: view model and navigation stack go before the home
    // state and the analytics that were handed to the view model.
    SavingEnvironment environment;
    SdkTestScope sdk;
    KitScope scope;
    AnalyticalManager analytics{std::make_shared<AnalyticsLogger>(), [](const QString&) {}};
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<TTIResultViewModel> viewModel;
    std::weak_ptr<TTIResultViewController> screen;
};

} // namespace ornivel::test
