#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// Whether the user's consent is needed for ads, in the consent service's order.
enum class ConsentStatus { unknown = 0, required = 1, notRequired = 2, obtained = 3 };

// Whether a consent form can be loaded.
enum class ConsentFormStatus { unknown = 0, available = 1, unavailable = 2 };

// What the user chose on the form.
enum class ConsentChoice { consented, declined };

QString consentStatusName(ConsentStatus status);
QString consentFormStatusName(ConsentFormStatus status);
QString consentChoiceName(ConsentChoice choice);
std::optional<ConsentChoice> consentChoiceFromName(const QString& name);

} // namespace ornivel
