/*
 * Checks the object graph the resolver builds: which keys keep one instance, which give a new one
 * to each caller, and whether objects hold the same dependencies the container hands out. The
 * first three tests each build a container of their own, so what one resolves cannot affect the
 * next; the last looks at the shared one. Resolved protocols are cast to their concrete classes to
 * reach the fields that hold dependencies, and these are compared by pointer, so an equal but
 * separate object would fail.
 */
#include "app/di/Resolver.h"
#include "platform/di/SharedContainer.h"
#include "ui/home/RemoteConfigAllCases.h"
#include "data/api/ArtGenerationApiImpl.h"
#include "data/api/ArtGenerationRepositoryImpl.h"
#include "data/api/FeedbackRepositoryApiImpl.h"
#include "data/api/GenerateImageFromPrompt.h"
#include "data/api/GeneratePromptUsingImage.h"
#include "data/config/FetchRemoteConfig.h"
#include "data/api/BatchUpscaleUseCase.h"
#include "data/api/SubmitArtFeedbackProtocol.h"
#include "data/storage/ImageUnzipUsecase.h"
#include "data/storage/RemoveFavouriteStyleUseCase.h"
#include "features/blocks/enhance/CropToFaceUsecase.h"
#include "data/storage/LocalFilesPersistenceImp.h"
#include "data/storage/LocalImagesManagerImp.h"
#include "data/storage/ServiceRepositoryImp.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// The first pointer is held while the key is resolved again, so a second object could not reuse
// its address and pass for the first. A missing key ends only this helper; the caller goes on to
// the next key.
template <typename Key>
void expectKeptOnce(Container& c, const char* name)
{
    auto first = c.resolve<Key>();
    ASSERT_NE(first, nullptr) << name << " is not registered";
    EXPECT_EQ(first, c.resolve<Key>()) << name << " was made twice";
}

} // namespace

TEST(Resolver, EveryServiceIsKeptOnceExceptThePhotoToPromptUseCase)
{
    auto c = Resolver::makeContainer();
    expectKeptOnce<NetworkManagerProtocol>(*c, "NetworkManagerProtocol");
    expectKeptOnce<ArtGenerationRepositoryProtocol>(*c, "ArtGenerationRepositoryProtocol");
    expectKeptOnce<BatchUpscaleUseCase>(*c, "BatchUpscaleUseCase");
    expectKeptOnce<SubmitArtFeedbackProtocol>(*c, "SubmitArtFeedbackProtocol");
    expectKeptOnce<ImageUnzipUsecase>(*c, "ImageUnzipUsecase");
    expectKeptOnce<LocalImagesManager>(*c, "LocalImagesManager");
    expectKeptOnce<RemoteConfigRepositoryProtocol>(*c, "RemoteConfigRepositoryProtocol");
    expectKeptOnce<GetEnableTextualOnboardingProtocol>(*c, "GetEnableTextualOnboardingProtocol");
    expectKeptOnce<RemoveFavouriteStyleUseCase>(*c, "RemoveFavouriteStyleUseCase");
    expectKeptOnce<CropToFaceUsecase>(*c, "CropToFaceUsecase");

    auto a = c->resolve<GeneratePromptUsingImageProtocol>();
    auto b = c->resolve<GeneratePromptUsingImageProtocol>();
    ASSERT_NE(a, nullptr);
    // Both are still held here, so different addresses do mean two objects.
    EXPECT_NE(a, b) << "each caller gets its own photo-to-prompt use case";
    // Only the use case is new for each caller; the repository inside it is still the one the
    // container keeps.
    EXPECT_EQ(std::dynamic_pointer_cast<GeneratePromptUsingImage>(a)->generateArtRepo,
              c->resolve<ArtGenerationRepositoryProtocol>());
}

TEST(Resolver, TheReaderBundleResolvesEveryFieldToTheContainersOwnInstance)
{
    auto c = Resolver::makeContainer();
    const RemoteConfigAllCases bundle(*c); // a missing key would stop here, naming it
    // Copying the bundle copies its pointers, so both bundles lead to the same services.
    const RemoteConfigAllCases copy = bundle;
    EXPECT_EQ(copy.getModes, bundle.getModes);
    EXPECT_EQ(bundle.getModes, c->resolve<GetModesProtocol>());
    EXPECT_EQ(bundle.getEnableTextualOnboarding, c->resolve<GetEnableTextualOnboardingProtocol>());
    EXPECT_EQ(bundle.getCommunties, c->resolve<GetCommunitiesUsecase>());
    EXPECT_EQ(std::dynamic_pointer_cast<FetchRemoteConfig>(bundle.fetchRemoteConfig)->remoteRepo,
              c->resolve<RemoteConfigRepositoryProtocol>());
}

// The order of the calls is the point. In a fresh container the outermost object is resolved
// first, which makes its dependencies on the way; asking for those by their own keys afterwards
// must give the same objects, not second ones.
TEST(Resolver, SharedDependenciesAreOneInstanceWhicheverKeyIsResolvedFirst)
{
    auto c = Resolver::makeContainer();
    // The use case first: it brings up the repository, the client and the transport.
    auto useCase = std::dynamic_pointer_cast<GenerateImageFromPrompt>(c->resolve<GenerateImageFromPromptProtocol>());
    ASSERT_NE(useCase, nullptr);
    auto repository = std::dynamic_pointer_cast<ArtGenerationRepositoryImpl>(useCase->generateArtRepo);
    ASSERT_NE(repository, nullptr);
    EXPECT_EQ(repository->networkRepo, c->resolve<ArtGenerationApiProtocol>());
    auto feedbackApi = std::dynamic_pointer_cast<FeedbackRepositoryApiImpl>(c->resolve<FeedbackRepositoryApiProtocol>());
    // Two separate clients, art generation and feedback, must share one network manager, although
    // each was brought up by a different resolve.
    EXPECT_EQ(std::dynamic_pointer_cast<ArtGenerationApiImpl>(repository->networkRepo)->networkManagerRepo,
              feedbackApi->networkManagerRepo);

    // A dependency filed further down the list is found all the same.
    auto services = std::dynamic_pointer_cast<ServiceRepositoryImp>(c->resolve<ServicesRepository>());
    ASSERT_NE(services, nullptr);
    auto images = std::dynamic_pointer_cast<LocalImagesManagerImp>(c->resolve<LocalImagesManager>());
    // With the next line this compares three ways to the generator: through the services
    // repository, through the images manager and by its own key.
    EXPECT_EQ(services->randomGenerator, images->randomIdGenerator);
    EXPECT_EQ(services->randomGenerator, c->resolve<RandromIdGenerator>());

    auto files = std::dynamic_pointer_cast<LocalFilesPersistenceImp>(c->resolve<LocalFilesPersistenceProtocol>());
    EXPECT_EQ(files->imagesSubfolderName, "ResultImages");
}

TEST(Resolver, TheSharedResolverIsMadeOnceAndItsContainerIsTheSharedOne)
{
    EXPECT_EQ(&Resolver::shared(), &Resolver::shared());
    // Addresses are compared: the resolver must refer to the shared container itself, not hold
    // another with the same registrations.
    EXPECT_EQ(&Resolver::shared().container(), &SharedContainer::get());
    EXPECT_TRUE(Resolver::shared().container().isRegistered<GetModesProtocol>())
        << "linking the resolver installs its assembly";
    // The calls above have already built the shared container, so a late install is turned down
    // and returns false.
    EXPECT_FALSE(SharedContainer::install(nullptr)) << "the built container stays";
}
