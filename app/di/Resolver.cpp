/*
 * Fills a dependency-injection container with the factories of the program's services. The add
 * template files one factory whose constructor arguments are resolved from the same container, and
 * the functions named add-something file one group each, mostly through it; makeContainer runs the
 * groups on a new container. No service is built at that point: a factory calls require only when
 * its key is resolved, so a line may name a dependency that is filed further down. What matters is
 * that the whole chain below a key is filed before the key is asked for.
 */
#include "app/di/Resolver.h"

#include "app/notifications/OrnivelLocalNorifications.h"
#include "data/api/ArtGenerationApiImpl.h"
#include "data/api/ArtGenerationRepositoryImpl.h"
#include "data/api/BatchUpscaleApiImp.h"
#include "data/api/BatchUpscaleRespositryImp.h"
#include "data/api/BatchUpscaleUseCase.h"
#include "data/api/FeedbackRepositoryApiImpl.h"
#include "data/api/FeedbackRepositoryImpl.h"
#include "data/api/GenerateImageFromPrompt.h"
#include "data/api/GenerateImageUsingInpaint.h"
#include "data/api/GenerateImageUsingRemix.h"
#include "data/api/GenerateImageUsingUnclip.h"
#include "data/api/GeneratePromptUsingImage.h"
#include "data/api/GenerateVariation.h"
#include "data/api/ImageEnhancementApiImpl.h"
#include "data/api/DownloadOnlineAsset.h"
#include "data/api/GetDevianArtToken.h"
#include "data/api/OnlineAssetsApiImpl.h"
#include "data/api/OnlineAssetsRepositoryImpl.h"
#include "data/api/PopulateDefaultSearchKeywords.h"
#include "data/api/SearchDevianArt.h"
#include "data/api/SearchDevianArtKeywordSuggestions.h"
#include "data/api/SearchGoogle.h"
#include "data/api/SearchUnsplash.h"
#include "data/api/SubmitArtFeedback.h"
#include "data/config/FetchRemoteConfig.h"
#include "data/config/GetAllTutorialsUsecase.h"
#include "data/config/GetBatchUpscaleMaxCount.h"
#include "data/config/GetCommunitiesUsecase.h"
#include "data/config/GetCropAspects.h"
#include "data/config/GetDefaultHighResToggle.h"
#include "data/config/GetDefaultIRModel.h"
#include "data/config/GetDefaultImageRemixMode.h"
#include "data/config/GetDefaultImageRemixModePrompt.h"
#include "data/config/GetDefaultTTIModel.h"
#include "data/config/GetDemoPrompts.h"
#include "data/config/GetEnableInteractiveOnboarding.h"
#include "data/config/GetEnableTextualOnboarding.h"
#include "data/config/GetExplicitWords.h"
#include "data/config/GetGenerativeFillSampleAssets.h"
#include "data/config/GetIRModels.h"
#include "data/config/GetIRStyles.h"
#include "data/config/GetInspirations.h"
#include "data/config/GetModes.h"
#include "data/config/GetNegativePromptTags.h"
#include "data/config/GetNewFeatures.h"
#include "data/config/GetOutpaintSampleAssets.h"
#include "data/config/GetPhotoSourceSearchTags.h"
#include "data/config/GetProcessingDialogCrossTime.h"
#include "data/config/GetProcessingFailedTime.h"
#include "data/config/GetRandomPrompts.h"
#include "data/config/GetResAspectRatio.h"
#include "data/config/GetShowOnboarding.h"
#include "data/config/GetShowOnboardingHistory.h"
#include "data/config/GetTTIModels.h"
#include "data/config/GetTTIStyles.h"
#include "data/config/GetTagsKeywords.h"
#include "data/config/GetTapsRequiredToShowBulkSavingOnboarding.h"
#include "data/config/GetTapsRequiredToShowVariateOnboarding.h"
#include "data/config/GetTextualOnboardingFeature.h"
#include "data/config/GetTextualOnboardingFeatureLocally.h"
#include "data/config/GetToolsUsecase.h"
#include "data/config/RemoteConfigRepositoryImpl.h"
#include "data/config/SaveInspirationsLocally.h"
#include "data/config/SaveSampleAssetsLocally.h"
#include "data/config/SaveTTIStylesLocally.h"
#include "data/config/SaveTextualOnboardingFeature.h"
#include "data/config/UpdateTextualOnboardingUsecase.h"
#include "data/network/NetworkManagerConfig.h"
#include "data/network/NetworkManagerImpl.h"
#include "data/storage/CreateFileUsecase.h"
#include "data/storage/CreateFolderAndFileUsecase.h"
#include "data/storage/CreateFolderUsecase.h"
#include "data/storage/CreateNestedSubfolderUsecase.h"
#include "data/storage/CreateSubFolderAndFileUsecase.h"
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/DeleteAllImagesUseCase.h"
#include "data/storage/DeleteImagesUseCase.h"
#include "data/storage/GenerateUUIDUsecase.h"
#include "data/storage/GetFavouriteModelsUseCase.h"
#include "data/storage/GetFavouriteStylesUseCase.h"
#include "data/storage/GetImagesUsecase.h"
#include "data/storage/GetNestedFolderUsecase.h"
#include "data/storage/ImageUnzipUsecase.h"
#include "data/storage/ImageZipUsecase.h"
#include "data/storage/LocalDataSourceImp.h"
#include "data/storage/LocalFilesPersistenceImp.h"
#include "data/storage/LocalImagesManagerImp.h"
#include "data/storage/LocalStorageRepositoryImp.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/RemoveFavouriteModelUseCase.h"
#include "data/storage/RemoveFavouriteStyleUseCase.h"
#include "data/storage/RetrieveImageUseCase.h"
#include "data/storage/RetrieveImagesUseCase.h"
#include "data/storage/SaveFavouriteModelUseCase.h"
#include "data/storage/SaveFavouriteStyleUseCase.h"
#include "data/storage/SaveImageUseCase.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "data/storage/SystemUUIDProvider.h"
#include "features/blocks/enhance/CropToFaceUsecase.h"
#include "features/blocks/enhance/EnhanceImage.h"
#include "features/blocks/enhance/FaceDetectionUsecase.h"
#include "features/blocks/enhance/FacefixImage.h"
#include "features/blocks/enhance/ImageEnhancementRepositoryImpl.h"
#include "features/blocks/enhance/ImageGraphicsRepositoryImpl.h"
#include "features/roads/face/swap/FaceSwapRepositoryImpl.h"
#include "features/roads/face/swap/GenerateFaceSwapArtUsecase.h"
#include "features/roads/face/swap/GenerateFaceSwapSourceArtUsecase.h"
#include "platform/di/SharedContainer.h"
#include "platform/http/HttpSession.h"
#include "platform/settings/Settings.h"

#include <tuple>

namespace ornivel {

namespace {

// Files Impl under Key, built over the instances of Deps resolved in the order given (a braced
// list fixes the order, which function arguments would not).
template <typename Key, typename Impl, typename... Deps>
void add(Container& container, Scope scope = Scope::container)
{
    // The factory captures nothing: the types are fixed by the template and the container comes in
    // as an argument, so the dependencies come from the container that is resolving. For
    // FeedbackRepositoryProtocol this means requiring FeedbackRepositoryApiProtocol and passing
    // that one pointer to the constructor of FeedbackRepositoryImpl.
    container.registerFactory<Key>(
        [](Container& c) {
            // Holds one shared pointer per dependency until Impl is built. With no Deps the tuple
            // is empty and Impl is made without arguments, as happens for OrnivelFolderImp.
            auto deps = std::tuple<std::shared_ptr<Deps>...>{c.require<Deps>()...};
            // Unpacks the tuple into the constructor call, moving each pointer instead of copying
            // it. The types listed in an add line must therefore fit Impl's constructor parameters
            // in number and order; a list that does not fit is refused by the compiler.
            return std::apply([](auto&&... d) { return std::make_shared<Impl>(std::move(d)...); }, std::move(deps));
        },
        scope);
}

// The chains here run from the network manager through API clients and repositories up to use
// cases. The batch upscale chain is split: its client and use case are filed here, the repository
// between them in addSourcesFeedbackAndUpscale.
void addTransportAndClients(Container& c)
{
    // Written out instead of using add, because the arguments are the shared session and a
    // configuration value, not registered keys. The settings are read when the manager is first
    // resolved, not when it is registered, so they must hold their final values by then; with
    // container scope a later change does not run fromSettings again.
    c.registerFactory<NetworkManagerProtocol>(
        [](Container&) {
            return std::make_shared<NetworkManagerImpl>(HttpSession::shared(),
                                                        NetworkManagerConfig::fromSettings(Settings::shared()));
        },
        Scope::container);
    // This client has two users: the art repository on the next line and the face swap repository
    // in addFavouritesToolsFacesAndImages.
    add<ArtGenerationApiProtocol, ArtGenerationApiImpl, NetworkManagerProtocol>(c);
    // One instance serves the five generation use cases below, and the photo-to-prompt use case is
    // built over it too, even though that one is made anew for its resolver.
    add<ArtGenerationRepositoryProtocol, ArtGenerationRepositoryImpl, ArtGenerationApiProtocol>(c);
    add<GenerateImageFromPromptProtocol, GenerateImageFromPrompt, ArtGenerationRepositoryProtocol>(c);
    add<GenerateImageUsingUnclipProtocol, GenerateImageUsingUnclip, ArtGenerationRepositoryProtocol>(c);
    add<GenerateVariationProtocol, GenerateVariation, ArtGenerationRepositoryProtocol>(c);
    add<GenerateImageUsingRemixProtocol, GenerateImageUsingRemix, ArtGenerationRepositoryProtocol>(c);
    add<GenerateImageUsingInpaintProtocol, GenerateImageUsingInpaint, ArtGenerationRepositoryProtocol>(c);
    // The photo-to-prompt use case belongs to whoever resolved it.
    add<GeneratePromptUsingImageProtocol, GeneratePromptUsingImage, ArtGenerationRepositoryProtocol>(c, Scope::graph);
    // Starts the enhancement branch, which has its own client but shares the network manager with
    // the art branch.
    add<ImageEnhancementApiProtocol, ImageEnhancementApiImpl, NetworkManagerProtocol>(c);
    add<BatchUpscaleAPI, BatchUpscaleApiImp, NetworkManagerProtocol>(c);
    // Both the enhance and the face-fix use case take this repository, so they work on one
    // instance.
    add<ImageEnhancementRespositoryProtocol, ImageEnhancementRepositoryImpl, ImageEnhancementApiProtocol>(c);
    add<EnhanceImageProtocol, EnhanceImage, ImageEnhancementRespositoryProtocol>(c);
    add<FacefixImageProtocol, FacefixImage, ImageEnhancementRespositoryProtocol>(c);
    // Key and Impl are the same class here, as for other use cases without an interface: callers
    // resolve the concrete type. BatchUpscaleRepo is not filed yet when this line runs, which is
    // fine because require runs only at resolution.
    add<BatchUpscaleUseCase, BatchUpscaleUseCase, BatchUpscaleRepo>(c);
}

// Files the whole feedback chain, from client over repository to the submitting use case, and the
// missing middle of the batch upscale chain.
void addSourcesFeedbackAndUpscale(Container& c)
{
    add<FeedbackRepositoryApiProtocol, FeedbackRepositoryApiImpl, NetworkManagerProtocol>(c);
    add<FeedbackRepositoryProtocol, FeedbackRepositoryImpl, FeedbackRepositoryApiProtocol>(c);
    add<SubmitArtFeedbackProtocol, SubmitArtFeedback, FeedbackRepositoryProtocol>(c);
    // Stands between BatchUpscaleAPI and BatchUpscaleUseCase. Without this line the program would
    // still compile, and the gap would show only when the use case is resolved.
    add<BatchUpscaleRepo, BatchUpscaleRespositryImp, BatchUpscaleAPI>(c);
}

// Two separate stores are filed here. Folder, file and zip work goes through ServicesRepository;
// saved images go through LocalStorageRepositoryProtocol, which the favourites and the remote
// configuration repository also stand on, so a change to the second reaches well beyond this
// group.
void addFilesAndLocalStorage(Container& c)
{
    add<OrnivelImageZipper, OrnivelImageZipperImp>(c);
    add<OrnivelFolder, OrnivelFolderImp>(c);
    // The dependencies are resolved from left to right: zipper, id generator, folder. The id
    // generator brings in UUIDProvider in turn, so resolving this one key builds five objects if
    // none exists yet.
    add<ServicesRepository, ServiceRepositoryImp, OrnivelImageZipper, RandromIdGenerator, OrnivelFolder>(c);
    add<UUIDProvider, SystemUUIDProvider>(c);
    add<RandromIdGenerator, RandromIdGeneratorImp, UUIDProvider>(c);

    // The ten use cases of this block take the same ServicesRepository instance, so any state it
    // holds is common to them.
    add<GenerateUUIDUsecase, GenerateUUIDUsecase, ServicesRepository>(c);
    add<CreateFolderUsecase, CreateFolderUsecase, ServicesRepository>(c);
    add<CreateFileUsecase, CreateFileUsecase, ServicesRepository>(c);
    add<CreateSubFolderAndFileUsecase, CreateSubFolderAndFileUsecase, ServicesRepository>(c);
    add<GetNestedFolderUsecase, GetNestedFolderUsecase, ServicesRepository>(c);
    add<CreateFolderAndFileUsecase, CreateFolderAndFileUsecase, ServicesRepository>(c);
    add<CreateNestedSubfolderUsecase, CreateNestedSubfolderUsecase, ServicesRepository>(c);
    add<GetImagesUsecase, GetImagesUsecase, ServicesRepository>(c);
    add<ImageZipUsecase, ImageZipUsecase, ServicesRepository>(c);
    add<ImageUnzipUsecase, ImageUnzipUsecase, ServicesRepository>(c);

    // The saving, retrieving and deleting use cases here work on one repository.
    // LocalImagesManager, filed in addFavouritesToolsFacesAndImages, takes them all as
    // dependencies, so removing one breaks it as well.
    add<SaveImageUseCase, SaveImageUseCase, LocalStorageRepositoryProtocol>(c);
    add<RetrieveImageUseCase, RetrieveImageUseCase, LocalStorageRepositoryProtocol>(c);
    add<RetrieveImagesUseCase, RetrieveImagesUseCase, LocalStorageRepositoryProtocol>(c);
    add<DeleteAllImagesUseCase, DeleteAllImagesUseCase, LocalStorageRepositoryProtocol>(c);
    // Lets the result screens remove only the files they made.
    add<DeleteImagesUseCase, DeleteImagesUseCase, LocalStorageRepositoryProtocol>(c);

    // Local storage has three levels: the repository takes the data source, and the data source
    // takes this database persistence together with the file persistence below.
    add<DatabasePersistenceProtocol, DatabasePersistenceImp>(c);
    // The constructor takes a plain string, which is no registered key, so add cannot build this
    // one.
    c.registerFactory<LocalFilesPersistenceProtocol>(
        [](Container&) { return std::make_shared<LocalFilesPersistenceImp>(QStringLiteral("ResultImages")); },
        Scope::container);
    // The database persistence comes first and the file persistence second, as the constructor of
    // LocalDataSourceImp expects them.
    add<LocalDataSource, LocalDataSourceImp, DatabasePersistenceProtocol, LocalFilesPersistenceProtocol>(c);
    add<LocalStorageRepositoryProtocol, LocalStorageRepositoryImp, LocalDataSource>(c);
}

// The web picture services and the downloads of their pictures.
void addOnlineAssets(Container& c)
{
    // Uses the same network manager as the art, enhancement and feedback clients but adds a
    // configuration of its own, read from the settings at first resolution.
    c.registerFactory<OnlineAssetsApiProtocol>(
        [](Container& c) {
            return std::make_shared<OnlineAssetsApiImpl>(c.require<NetworkManagerProtocol>(),
                                                         OnlineAssetsConfig::fromSettings(Settings::shared()));
        },
        Scope::container);
    // Resolving this repository reaches further than the web services: the search tags use case
    // needs the remote configuration repository, which needs local storage, which needs the data
    // source and both persistences. The first web search of a run can therefore also be what
    // builds the storage objects.
    c.registerFactory<OnlineAssetsRepositoryProtocol>(
        [](Container& c) {
            // C++ leaves open which of the two require calls runs first, as they are plain
            // function arguments. Their dependency chains do not meet, one ending at the network
            // manager and the other at local storage, so either order gives the same result.
            return std::make_shared<OnlineAssetsRepositoryImpl>(
                c.require<OnlineAssetsApiProtocol>(), c.require<GetPhotoSourceSearchTagsProtocol>(), HttpSession::shared());
        },
        Scope::container);
    // The seven use cases from here on share the one repository above, so whatever it keeps
    // between calls is common to searching, suggestions and downloads.
    add<GetDevianArtTokenProtocol, GetDevianArtToken, OnlineAssetsRepositoryProtocol>(c);
    add<SearchDevianArtProtocol, SearchDevianArt, OnlineAssetsRepositoryProtocol>(c);
    add<SearchDevianArtKeywordSuggestionsProtocol, SearchDevianArtKeywordSuggestions, OnlineAssetsRepositoryProtocol>(c);
    add<SearchUnsplashProtocol, SearchUnsplash, OnlineAssetsRepositoryProtocol>(c);
    add<SearchGoogleProtocol, SearchGoogle, OnlineAssetsRepositoryProtocol>(c);
    add<PopulateDefaultSearchKeywordsProtocol, PopulateDefaultSearchKeywords, OnlineAssetsRepositoryProtocol>(c);
    add<DownloadOnlineAssetProtocol, DownloadOnlineAsset, OnlineAssetsRepositoryProtocol>(c);
}

// Shorthand for a use case whose sole dependency is the remote configuration repository. It leaves
// the scope at its default, one instance per container; a use case that needs another dependency
// or scope has to be filed with add.
template <typename Key, typename Impl>
void addOverConfig(Container& c)
{
    add<Key, Impl, RemoteConfigRepositoryProtocol>(c);
}

// Files the configuration repository and the use cases over it. Fetching, reading and local saving
// all go to that single instance, so a second repository would split the state they rely on
// sharing.
void addRemoteConfiguration(Container& c)
{
    // The one registered dependency is local storage, from addFilesAndLocalStorage. No network
    // client is passed in here.
    add<RemoteConfigRepositoryProtocol, RemoteConfigRepositoryImpl, LocalStorageRepositoryProtocol>(c);
    addOverConfig<FetchRemoteConfigProtocol, FetchRemoteConfig>(c);
    addOverConfig<GetModesProtocol, GetModes>(c);
    addOverConfig<GetCropAspectsProtocol, GetCropAspects>(c);
    addOverConfig<GetTTIStylesProtocol, GetTTIStyles>(c);
    addOverConfig<GetAllTutorialsUsecaseProtocol, GetAllTutorialsUsecase>(c);
    addOverConfig<GetIRStylesProtocol, GetIRStyles>(c);
    addOverConfig<GetInspirationsProtocol, GetInspirations>(c);
    // Here and on the next line the key carries no Get although the implementation does, so code
    // that resolves them must ask for the key's name.
    addOverConfig<GenerativeFillSampleAssetsProtocol, GetGenerativeFillSampleAssets>(c);
    addOverConfig<OutpaintSampleAssetsProtocol, GetOutpaintSampleAssets>(c);
    addOverConfig<GetDemoPromptsProtocol, GetDemoPrompts>(c);
    addOverConfig<GetExplicitWordsProtocol, GetExplicitWords>(c);
    addOverConfig<GetBatchUpscaleMaxCountProtocol, GetBatchUpscaleMaxCount>(c);
    addOverConfig<GetShowOnboardingHistoryProtocol, GetShowOnboardingHistory>(c);
    addOverConfig<GetProcessingDialogCrossTimeProtocol, GetProcessingDialogCrossTime>(c);
    addOverConfig<GetProcessingFailedTimeProtocol, GetProcessingFailedTime>(c);
    addOverConfig<GetResAspectRatioProtocol, GetResAspectRatio>(c);
    // Also a dependency of the online assets repository, so this line is needed by the web picture
    // services too.
    addOverConfig<GetPhotoSourceSearchTagsProtocol, GetPhotoSourceSearchTags>(c);
    addOverConfig<GetDefaultHighResToggleProtocol, GetDefaultHighResToggle>(c);
    addOverConfig<GetDefaultImageRemixModeProtocol, GetDefaultImageRemixMode>(c);
    addOverConfig<GetDefaultImageRemixModePromptProtocol, GetDefaultImageRemixModePrompt>(c);
    addOverConfig<GetRandomPromptsProtocol, GetRandomPrompts>(c);
    addOverConfig<GetTagsKeywordsProtocol, GetTagsKeywords>(c);
    addOverConfig<GetTTIModelsProtocol, GetTTIModels>(c);
    addOverConfig<GetIRModelsProtocol, GetIRModels>(c);
    addOverConfig<GetNewFeaturesProtocol, GetNewFeatures>(c);
    addOverConfig<GetDefaultTTIModelProtocol, GetDefaultTTIModel>(c);
    addOverConfig<GetDefaultIRModelProtocol, GetDefaultIRModel>(c);
    addOverConfig<GetEnableInteractiveOnboardingProtocol, GetEnableInteractiveOnboarding>(c);
    addOverConfig<GetEnableTextualOnboardingProtocol, GetEnableTextualOnboarding>(c);
    addOverConfig<GetShowOnboardingProtocol, GetShowOnboarding>(c);
    addOverConfig<GetNegativePromptTagsProtocol, GetNegativePromptTags>(c);
    addOverConfig<GetTapsRequiredToShowVariateOnboardingProtocol, GetTapsRequiredToShowVariateOnboarding>(c);
    addOverConfig<GetTapsRequiredToShowBulkSavingOnboardingProtocol, GetTapsRequiredToShowBulkSavingOnboarding>(c);
    // Filed a second time on purpose, as it always was; the later registration is the one kept.
    addOverConfig<GetEnableTextualOnboardingProtocol, GetEnableTextualOnboarding>(c);
    // The saving use cases below take the same repository as the getters, not local storage
    // directly.
    addOverConfig<SaveTTIStylesLocallyProtocol, SaveTTIStylesLocally>(c);
    addOverConfig<SaveTextualOnboardingFeatureProtocol, SaveTextualOnboardingFeature>(c);
    addOverConfig<UpdateTextualOnboardingUsecaseProtocol, UpdateTextualOnboardingUsecase>(c);
    addOverConfig<GetTextualOnboardingFeatureLocallyProtocol, GetTextualOnboardingFeatureLocally>(c);
    addOverConfig<GetTextualOnboardingFeatureProtocol, GetTextualOnboardingFeature>(c);
    addOverConfig<SaveInspirationsLocallyProtocol, SaveInspirationsLocally>(c);
    addOverConfig<SaveSampleAssetsLocallyProtocol, SaveSampleAssetsLocally>(c);
}

// Gathers several short chains: favourites over local storage, tools and communities over the
// configuration, face detection and cropping over the graphics repository, face swap over the art
// client, and the images manager over the image use cases.
void addFavouritesToolsFacesAndImages(Container& c)
{
    add<GetFavouriteModelsUseCase, GetFavouriteModelsUseCase, LocalStorageRepositoryProtocol>(c);
    add<GetFavouriteStylesUseCase, GetFavouriteStylesUseCase, LocalStorageRepositoryProtocol>(c);
    add<SaveFavouriteModelUseCase, SaveFavouriteModelUseCase, LocalStorageRepositoryProtocol>(c);
    add<SaveFavouriteStyleUseCase, SaveFavouriteStyleUseCase, LocalStorageRepositoryProtocol>(c);
    add<RemoveFavouriteModelUseCase, RemoveFavouriteModelUseCase, LocalStorageRepositoryProtocol>(c);
    add<RemoveFavouriteStyleUseCase, RemoveFavouriteStyleUseCase, LocalStorageRepositoryProtocol>(c);
    // GetToolsUsecase and the next one have no interface, so the class itself serves as key and as
    // implementation.
    addOverConfig<GetToolsUsecase, GetToolsUsecase>(c);
    addOverConfig<GetCommunitiesUsecase, GetCommunitiesUsecase>(c);
    // Has no dependencies of its own. Face detection and cropping to the face share this one
    // instance.
    add<ImageGraphicsRepositoryProtocol, ImageGraphicsRepositoryImpl>(c);
    add<FaceDetectionUsecase, FaceDetectionUsecase, ImageGraphicsRepositoryProtocol>(c);
    add<CropToFaceUsecase, CropToFaceUsecase, ImageGraphicsRepositoryProtocol>(c);
    // Built directly on the art generation client, not on the art repository, so changes inside
    // ArtGenerationRepositoryImpl do not reach face swap, while changes to the client do.
    add<FaceSwapRepositoryProtocol, FaceSwapRepositoryImpl, ArtGenerationApiProtocol>(c);
    add<GenerateFaceSwapSourceArtUsecase, GenerateFaceSwapSourceArtUsecase, FaceSwapRepositoryProtocol>(c);
    add<GenerateFaceSwapArtUsecase, GenerateFaceSwapArtUsecase, FaceSwapRepositoryProtocol>(c);

    // Takes six dependencies, listed in the order of the constructor's parameters. Five of them
    // are use cases over the same LocalStorageRepositoryProtocol instance; the sixth is the id
    // generator, which is shared with ServicesRepository.
    add<LocalImagesManager, LocalImagesManagerImp, SaveImageUseCase, RetrieveImageUseCase, RetrieveImagesUseCase,
        RandromIdGenerator, DeleteAllImagesUseCase, DeleteImagesUseCase>(c);
}

void addShellServices(Container& c)
{
    // The one notification object of the program, never released, so the container does not own it.
    c.registerFactory<OrnivelLocalNorificationsProtocol>(
        [](Container&) {
            // The aliasing constructor pairs an empty owner with the object's address: get()
            // returns the object, use_count() is 0, and dropping the last copy deletes nothing. A
            // shared pointer made from the bare address would delete the object along with the
            // container. Because nothing is owned, a weak_ptr taken from this pointer counts as
            // expired at once.
            return std::shared_ptr<OrnivelLocalNorificationsProtocol>(std::shared_ptr<void>(), &OrnivelLocalNorifications::shared());
        },
        Scope::container);
}

} // namespace

Resolver& Resolver::shared()
{
    // Held through a pointer so that no destructor runs at program exit; code that still runs then
    // can go on using the resolver.
    static auto* instance = new Resolver();
    return *instance;
}

Container& Resolver::container()
{
    // The resolver keeps no container itself, so code using it and code using SharedContainer
    // directly see the same instances.
    return SharedContainer::get();
}

// Each call gives a separate container, which builds its own repositories and use cases.
// HttpSession::shared(), Settings::shared() and the notification object stay common to all
// containers, because the factories fetch those from outside.
std::unique_ptr<Container> Resolver::makeContainer()
{
    auto container = std::make_unique<Container>();
    // The groups refer to one another in both directions, for example online assets to the
    // configuration and the configuration to local storage. No key is filed by two groups, so the
    // order of these calls makes no difference.
    addTransportAndClients(*container);
    addSourcesFeedbackAndUpscale(*container);
    addOnlineAssets(*container);
    addFilesAndLocalStorage(*container);
    addRemoteConfiguration(*container);
    addFavouritesToolsFacesAndImages(*container);
    addShellServices(*container);
    return container;
}

} // namespace ornivel

// Installed while the program starts, before any code can ask for the container. The library's
// link options name this symbol, so every program that links the library keeps this object.
extern "C" {
// A const at namespace scope is private to its source file unless it was declared extern before.
// This declaration makes the symbol visible to the linker, and extern "C" keeps its name unmangled
// so that the link options can spell it.
extern const bool ornivel_resolver_installed;
// The value is a by-product; the initialiser's call is what counts. It passes on a function only,
// and the container itself is built at the first SharedContainer::get().
const bool ornivel_resolver_installed = ornivel::SharedContainer::install(&ornivel::Resolver::makeContainer);
}
