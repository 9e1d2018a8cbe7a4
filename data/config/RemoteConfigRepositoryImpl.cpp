/*
 * Turns the configuration held by the remote config service into typed values for the rest of the
 * program. A fetch takes the shared client, loads the bundled defaults, asks the server and then
 * activates what arrived; the two callbacks report those stages. Reads run separately and
 * synchronously: JSON keys go through one decoding template, plain keys through small helpers that
 * supply a compiled fallback. Both paths depend on the client pointer, which stays null until a
 * fetch gets past the connectivity test. Some reads also turn to copies held on the device.
 */
#include "data/config/RemoteConfigRepositoryImpl.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/network/CheckInternet.h"
#include "data/storage/FileNotWritten.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"
#include "platform/remoteconfig/RemoteConfig.h"

#include <QFileInfo>

namespace ornivel {

namespace K = RemoteConfigKeys;

namespace {

// Logs one of two wordings: a full disk names only the folder, while other failures hand `told`
// two templates, one with places for folder and reason and one with a single place. It only logs,
// so the caller must still report the activation itself.
void reportNotKept(const FileNotWritten& why)
{
    const QString text = why.diskFull
        ? QStringLiteral("The configuration is used for this run but could not be kept for the next: the disk that holds %1 is full.")
              .arg(why.folder)
        : why.told(QStringLiteral("The configuration is used for this run but could not be kept for the next in %1: %2."),
                   QStringLiteral("The configuration is used for this run but could not be kept for the next: %1."));
    Diagnostics::log(QStringLiteral("RemoteConfig"), text);
}

} // namespace

// Takes no service client, so reads made before the first fetch work from fallbacks. The storage
// repository may be null: the getters that use it test it and give an empty list instead.
RemoteConfigRepositoryImpl::RemoteConfigRepositoryImpl(std::shared_ptr<LocalStorageRepositoryProtocol> localAssetRepo)
    : localAssetRepo(std::move(localAssetRepo))
{
}

// Destroying the object releases m_alive, whose only strong reference lives here; that is what
// makes the weak pointer held by a pending fetch expire.
RemoteConfigRepositoryImpl::~RemoteConfigRepositoryImpl() = default;

// Starts an asynchronous fetch followed by an activation. A failed fetch reports through
// activationCompletion alone, so a caller that waits on fetchCompletion by itself would wait
// forever.
void RemoteConfigRepositoryImpl::fetchRemoteConfig(FetchCompletion fetchCompletion, ActivationCompletion activationCompletion)
{
    // Wraps the caller's callback so that the paths below can report without testing for an empty
    // function. It holds a copy, because the reply may come after this method has returned.
    const auto activated = [activationCompletion](std::optional<bool> success, std::optional<OrnivelError> error) {
        if (activationCompletion) activationCompletion(success, error);
    };
    if (!CheckInternet::isOnline()) {
        // Runs before fetchRemoteConfig returns, so the caller must have its own state ready
        // beforehand. The client pointer is left as it was: null on a first attempt, still usable
        // after an earlier online one.
        activated(std::nullopt, OrnivelError::InternetNotAvailable());
        return;
    }

    // From here on reads go to the client, even if the fetch below fails.
    m_remoteConfig = RemoteConfig::shared();
    // Every fetch asks the server; the client's own interval would answer from its copy.
    RemoteConfigSettings settings = m_remoteConfig->configSettings();
    settings.minimumFetchInterval = 0;
    // The settings were copied from the client and only the interval was changed, so its other
    // settings survive being written back.
    m_remoteConfig->setConfigSettings(settings);
    // Loaded before the request goes out, so keys have their bundled values while the reply is
    // pending and also if it never succeeds.
    m_remoteConfig->setDefaultsFromPlist(QString::fromLatin1(defaultsResource));

    // A weak pointer is captured because a strong one would keep m_alive from ever expiring while
    // the fetch is pending, and the test in the reply would then prove nothing.
    const std::weak_ptr<int> alive = m_alive;
    m_remoteConfig->fetch([this, alive, fetchCompletion, activated](RemoteConfigFetchStatus status, std::optional<PlatformError>) {
        // Any status other than success ends here with the same ResponseError; the platform error
        // is not looked at.
        if (status != RemoteConfigFetchStatus::success) {
            activated(false, OrnivelError::ResponseError());
            return;
        }
        // Called before activation, so values read inside this callback are not yet the fetched
        // ones. It may also release the repository, which is why the lifetime test comes after it
        // and not before.
        if (fetchCompletion) fetchCompletion(true);
        // A repository gone before the reply still owes its caller the one activation report.
        if (alive.expired() || !m_remoteConfig) {
            activated(false, OrnivelError::ResponseError());
            return;
        }
        // Whether anything changed is not asked: an activation that changes nothing succeeded too.
        const QString folder = QFileInfo(m_remoteConfig->storagePath()).path();
        // Captures the folder and the wrapped callback but not `this`, so the repository may go
        // away while the activation is still running.
        m_remoteConfig->activate([activated, folder](bool, std::optional<PlatformError> error) {
            // In use though not kept: this machine's disk, never the network, and the start goes on.
            if (error && error->code == RemoteConfig::StorageFailure) {
                // This branch must stay ahead of the general error branch, which would otherwise
                // turn a configuration already in use into a reported failure.
                reportNotKept(FileNotWritten::in(folder, 1, error->message));
                activated(true, std::nullopt);
            } else if (error) {
                activated(false, OrnivelError::ResponseError());
            } else {
                activated(true, std::nullopt);
            }
        });
    });
}

// Gives none both when no client is held and when the value does not decode as T, so callers
// cannot tell the two apart. Its definition sits in this source file, ahead of the getters that
// instantiate it.
template <typename T>
std::optional<T> RemoteConfigRepositoryImpl::decoded(const char* key) const
{
    if (!m_remoteConfig) return std::nullopt;
    auto value = json::decode<T>(m_remoteConfig->configValue(QString::fromLatin1(key)).dataValue());
    if (!value) return std::nullopt;
    // Moves the decoded document out of the local result, which spares copying a whole list.
    return std::move(value).value();
}

// The fallback applies in two cases: no client yet, or a value that the client cannot give as an
// integer. A configured 0 is a value and is returned as 0.
qint64 RemoteConfigRepositoryImpl::integer(const RemoteConfigScalarKey<qint64>& key) const
{
    if (!m_remoteConfig) return key.fallback;
    return m_remoteConfig->configValue(QString::fromLatin1(key.name)).integerValue().value_or(key.fallback);
}

bool RemoteConfigRepositoryImpl::boolean(const RemoteConfigScalarKey<bool>& key) const
{
    if (!m_remoteConfig) return key.fallback;
    return m_remoteConfig->configValue(QString::fromLatin1(key.name)).boolValue().value_or(key.fallback);
}

// Key names are read as Latin-1 but the fallback as UTF-8, so a compiled text may hold characters
// outside ASCII.
QString RemoteConfigRepositoryImpl::text(const RemoteConfigScalarKey<const char*>& key) const
{
    if (!m_remoteConfig) return QString::fromUtf8(key.fallback);
    return m_remoteConfig->configValue(QString::fromLatin1(key.name)).stringValue().value_or(QString::fromUtf8(key.fallback));
}

double RemoteConfigRepositoryImpl::seconds(const RemoteConfigScalarKey<qint64>& key) const
{
    // A time-out of zero or less would fire at once (or never): it keeps the compiled one.
    const qint64 value = integer(key);
    // With a fallback of 30, a configured 45 gives 45.0, while 0 or -5 gives 30.0. The result is
    // positive only as long as the compiled fallback is.
    return double(value > 0 ? value : key.fallback);
}

std::optional<QList<Model>> RemoteConfigRepositoryImpl::getTTIModels() const
{
    return decoded<QList<Model>>(K::textToImageSeparatedModels);
}

QList<Style> RemoteConfigRepositoryImpl::getTTIStyles() const
{
    // The test is on the optional, not on the list: a remote list that decodes to empty is
    // returned as empty, and the cached styles are used only when nothing decoded.
    if (auto styles = decoded<QList<Style>>(K::textToImageSeparatedStyles)) return *styles;
    return localAssetRepo ? localAssetRepo->getStoredStyles() : QList<Style>{};
}

std::optional<QList<Model>> RemoteConfigRepositoryImpl::getIRModels() const
{
    return decoded<QList<Model>>(K::imageRemixSeparatedModels);
}

std::optional<QList<Style>> RemoteConfigRepositoryImpl::getIRStyles() const
{
    return decoded<QList<Style>>(K::imageRemixSeparatedStyles);
}

std::optional<QList<AspectRatioData>> RemoteConfigRepositoryImpl::getResAspectRatio() const
{
    return decoded<QList<AspectRatioData>>(K::textToImageAspectRatios);
}

std::optional<QList<CropAspect>> RemoteConfigRepositoryImpl::getCropAspects() const
{
    return decoded<QList<CropAspect>>(K::imageRemixNewAspectRatios);
}

std::optional<QList<Mode>> RemoteConfigRepositoryImpl::getModes() const
{
    return decoded<QList<Mode>>(K::imageRemixNewModes);
}

QList<Inspiration> RemoteConfigRepositoryImpl::getInspirations() const
{
    // As with the styles, an empty remote list counts as an answer and hides the cached copy.
    if (auto inspirations = decoded<QList<Inspiration>>(K::inspirations)) return *inspirations;
    return localAssetRepo ? localAssetRepo->getStoredInspirations() : QList<Inspiration>{};
}

QList<SampleAsset> RemoteConfigRepositoryImpl::getGenerativeFillSampleAssets() const
{
    if (auto assets = decoded<QList<SampleAsset>>(K::generativeFillSampleAssets)) return *assets;
    return localAssetRepo ? localAssetRepo->getStoredSampleAssets() : QList<SampleAsset>{};
}

std::optional<QList<SampleAsset>> RemoteConfigRepositoryImpl::getOutpaintSampleAssets() const
{
    return decoded<QList<SampleAsset>>(K::outpaintSampleAssets);
}

std::optional<QList<GeneratePrompt>> RemoteConfigRepositoryImpl::getDemoPrompts() const
{
    return decoded<QList<GeneratePrompt>>(K::promptGeneratorDemoImages);
}

std::optional<ExplicitData> RemoteConfigRepositoryImpl::getExplicitWords() const
{
    return decoded<ExplicitData>(K::profanityList);
}

std::optional<TagsResponse> RemoteConfigRepositoryImpl::getNegativePromptTags() const
{
    return decoded<TagsResponse>(K::negativePromptTags);
}

std::optional<TagsResponse> RemoteConfigRepositoryImpl::getTagsKeywords() const
{
    return decoded<TagsResponse>(K::keywords);
}

std::optional<RandomPromptList> RemoteConfigRepositoryImpl::getRandomPrompts() const
{
    return decoded<RandomPromptList>(K::randomPrompts);
}

std::optional<Keyword> RemoteConfigRepositoryImpl::getPhotoSourceSearchTags() const
{
    return decoded<Keyword>(K::galleryKeywords);
}

std::optional<QList<NewFeature>> RemoteConfigRepositoryImpl::getNewFeatures() const
{
    return decoded<QList<NewFeature>>(K::featuresInWhatsNew);
}

std::optional<QList<AllTutorialsModel>> RemoteConfigRepositoryImpl::getAllTutorials() const
{
    return decoded<QList<AllTutorialsModel>>(K::allTutorials);
}

std::optional<QList<Tool>> RemoteConfigRepositoryImpl::getTools() const
{
    return decoded<QList<Tool>>(K::allFeaturesMainGIFsThumbs);
}

std::optional<QList<Community>> RemoteConfigRepositoryImpl::getCommunities() const
{
    return decoded<QList<Community>>(K::communitiesOnHomescreen);
}

// Reads the same user-defaults key that SaveTextualOnboardingFeature writes, so a saved list takes
// effect at the next call. The stored list is consulted even before any fetch.
std::optional<QList<TextualFeatureOnboardingModel>> RemoteConfigRepositoryImpl::getTextualOnboardingFeatures() const
{
    // Once the device holds a list, the remote one no longer applies: tips switched off stay off.
    const auto stored = loadTextualOnboardingFeatures(QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
    // Unlike the cached catalogues, an empty list does not count here: saving one brings the
    // remote list back.
    if (stored && !stored->isEmpty()) return stored;
    return decoded<QList<TextualFeatureOnboardingModel>>(K::textualOnboardingFeatures);
}

qint64 RemoteConfigRepositoryImpl::getDefaultTTIModel() const
{
    return integer(K::defaultTextToImageModel);
}

bool RemoteConfigRepositoryImpl::getDefaultHighResToggle() const
{
    return boolean(K::defaultResolutionToggle);
}

qint64 RemoteConfigRepositoryImpl::getDefaultIRModel() const
{
    return integer(K::defaultImageRemixModel);
}

QString RemoteConfigRepositoryImpl::getDefaultImageRemixMode() const
{
    return text(K::defaultImageRemixMode);
}

QString RemoteConfigRepositoryImpl::getDefaultImageRemixModePrompt() const
{
    return text(K::imageRemixModesPrompt);
}

bool RemoteConfigRepositoryImpl::getShowOnboarding() const
{
    return boolean(K::enableGeneralOnboarding);
}

bool RemoteConfigRepositoryImpl::getEnableInteractiveOnboarding() const
{
    return boolean(K::enableInteractiveOnboarding);
}

// Only reports the switch. getTextualOnboardingFeatures does not consult it, so a caller has to
// check both.
bool RemoteConfigRepositoryImpl::getEnableTextualOnboarding() const
{
    return boolean(K::enableTextualOnboarding);
}

bool RemoteConfigRepositoryImpl::getShowOnboardingHistory() const
{
    return boolean(K::showPromptHistoryOnboarding);
}

// Returned as configured, zero and negative numbers included; the positive-only rule applies just
// to the time-outs below.
qint64 RemoteConfigRepositoryImpl::getTapsRequiredToShowVariateOnboarding() const
{
    return integer(K::tapsToShowVariateOnboarding);
}

// Goes through seconds() and not integer(), which keeps a zero or negative setting from reaching a
// timer.
double RemoteConfigRepositoryImpl::getProcessingDialogCrossTime() const
{
    return seconds(K::processingDialogueCross);
}

double RemoteConfigRepositoryImpl::getProcessingFailedTime() const
{
    return seconds(K::processingFailed);
}

} // namespace ornivel
