#pragma once

#include "data/config/RemoteConfigKeys.h"
#include "data/config/RemoteConfigRepositoryProtocol.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <memory>
#include <optional>

namespace ornivel {

class RemoteConfig;

// Remote configuration over the shared service client. Until a fetch finds the network the
// repository holds no service object, and every read gives its compiled fallback (none for
// JSON keys, the cached copy for the three cached catalogues). The first fetch that finds the
// network takes the shared client, loads the bundled "RemoteConfigDefaults" and keeps the client
// for good; from then on a key reads the activated value, else the bundled default, else the
// compiled fallback. Nothing is cached: every read asks the client and decodes again.
//
// Main thread only.
class RemoteConfigRepositoryImpl : public RemoteConfigRepositoryProtocol {
public:
    // The bundled defaults, compiled in through the resource system.
    static constexpr char defaultsResource[] = ":/ornivel/RemoteConfigDefaults.plist";

    explicit RemoteConfigRepositoryImpl(std::shared_ptr<LocalStorageRepositoryProtocol> localAssetRepo);
    ~RemoteConfigRepositoryImpl() override;

    void fetchRemoteConfig(FetchCompletion fetchCompletion, ActivationCompletion activationCompletion) override;

    std::optional<QList<Model>> getTTIModels() const override;
    QList<Style> getTTIStyles() const override;
    std::optional<QList<Model>> getIRModels() const override;
    std::optional<QList<Style>> getIRStyles() const override;
    std::optional<QList<AspectRatioData>> getResAspectRatio() const override;
    std::optional<QList<CropAspect>> getCropAspects() const override;
    std::optional<QList<Mode>> getModes() const override;
    QList<Inspiration> getInspirations() const override;
    QList<SampleAsset> getGenerativeFillSampleAssets() const override;
    std::optional<QList<SampleAsset>> getOutpaintSampleAssets() const override;
    std::optional<QList<GeneratePrompt>> getDemoPrompts() const override;
    std::optional<ExplicitData> getExplicitWords() const override;
    std::optional<TagsResponse> getNegativePromptTags() const override;
    std::optional<TagsResponse> getTagsKeywords() const override;
    std::optional<RandomPromptList> getRandomPrompts() const override;
    std::optional<Keyword> getPhotoSourceSearchTags() const override;
    std::optional<QList<NewFeature>> getNewFeatures() const override;
    std::optional<QList<AllTutorialsModel>> getAllTutorials() const override;
    std::optional<QList<Tool>> getTools() const override;
    std::optional<QList<Community>> getCommunities() const override;
    std::optional<QList<TextualFeatureOnboardingModel>> getTextualOnboardingFeatures() const override;

    qint64 getDefaultTTIModel() const override;
    bool getDefaultHighResToggle() const override;
    qint64 getDefaultIRModel() const override;
    QString getDefaultImageRemixMode() const override;
    QString getDefaultImageRemixModePrompt() const override;
    bool getShowOnboarding() const override;
    bool getEnableInteractiveOnboarding() const override;
    bool getEnableTextualOnboarding() const override;
    bool getShowOnboardingHistory() const override;
    qint64 getTapsRequiredToShowVariateOnboarding() const override;
    double getProcessingDialogCrossTime() const override;
    double getProcessingFailedTime() const override;

    // The service client; null until a fetch has found the network.
    std::shared_ptr<RemoteConfig> remoteConfig() const { return m_remoteConfig; }

    const std::shared_ptr<LocalStorageRepositoryProtocol> localAssetRepo;

private:
    template <typename T>
    std::optional<T> decoded(const char* key) const;
    qint64 integer(const RemoteConfigScalarKey<qint64>& key) const;
    bool boolean(const RemoteConfigScalarKey<bool>& key) const;
    QString text(const RemoteConfigScalarKey<const char*>& key) const;
    double seconds(const RemoteConfigScalarKey<qint64>& key) const;

    std::shared_ptr<RemoteConfig> m_remoteConfig;
    // Lets a fetch that outlives the repository find out, as the client reports on its own time.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace ornivel
