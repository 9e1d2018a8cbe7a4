/*
 * Keeps one JSON list in the defaults store and edits it in place. An edit is a read, change and
 * write of the whole list: it loads every entry, changes one in memory and stores them all again,
 * so a list saved between those two steps would be overwritten.
 */
#include "data/config/TextualOnboardingStore.h"

#include "data/config/UserDefaultsKeys.h"
#include "platform/core/Json.h"
#include "platform/defaults/DefaultsStore.h"

namespace ornivel {

std::optional<QList<TextualFeatureOnboardingModel>> loadTextualOnboardingFeatures(const QString& key)
{
    const std::optional<QByteArray> data = DefaultsStore::standard()->dataValue(key);
    if (!data) return std::nullopt;
    auto features = json::decode<QList<TextualFeatureOnboardingModel>>(*data);
    if (!features) return std::nullopt;
    return std::move(features).value();
}

bool saveTextualOnboardingFeatures(const QList<TextualFeatureOnboardingModel>& features, const QString& key)
{
    const auto data = json::encode(features);
    if (!data) return false;
    return DefaultsStore::standard()->setData(key, data.value());
}

void setTextualOnboardingFeature(const QString& featureId, bool enabled)
{
    const QString key = QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures);
    std::optional<QList<TextualFeatureOnboardingModel>> features = loadTextualOnboardingFeatures(key);
    // With no list, or one that does not decode, the edit ends here, before anything is written
    // over the value under the key.
    if (!features) return;
    for (TextualFeatureOnboardingModel& feature : *features) {
        if (feature.featureId != featureId) continue;
        feature.enableOnboarding = enabled;
        saveTextualOnboardingFeatures(*features, key);
        return;
    }
}

} // namespace ornivel
