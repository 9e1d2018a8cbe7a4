#pragma once

#include "data/records/TextualFeatureOnboardingModel.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// The list of textual-onboarding tips still to be offered, kept in the standard user-defaults
// store as data: the JSON array of the entries. Every caller passes the key
// UserDefaultsKeys::textualOnboardingFeatures. Main thread only.

// The list stored under the key; none when nothing is stored, the value is not data, or the
// data does not decode as a list of entries.
std::optional<QList<TextualFeatureOnboardingModel>> loadTextualOnboardingFeatures(const QString& key);

// Stores the list under the key, replacing the previous one. False, and the previous value left
// as it was, when the list cannot be encoded or the store cannot be written.
bool saveTextualOnboardingFeatures(const QList<TextualFeatureOnboardingModel>& features, const QString& key);

// Sets enableOnboarding of the first entry whose featureId equals the identifier exactly, and
// stores the whole list back; later entries with the same identifier stay as they are. Nothing is
// stored when there is no list or no entry matches.
void setTextualOnboardingFeature(const QString& featureId, bool enabled);

} // namespace ornivel
