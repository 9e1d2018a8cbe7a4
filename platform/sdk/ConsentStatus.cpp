/*
 * Gives the consent enumerations their texts for the SDK log and the defaults store, and turns a
 * stored choice back into its value.
 */
#include "platform/sdk/ConsentStatus.h"

namespace ornivel {

QString consentStatusName(ConsentStatus status)
{
    switch (status) {
    case ConsentStatus::unknown: return QStringLiteral("unknown");
    case ConsentStatus::required: return QStringLiteral("required");
    case ConsentStatus::notRequired: return QStringLiteral("notRequired");
    case ConsentStatus::obtained: return QStringLiteral("obtained");
    }
    return {};
}

QString consentFormStatusName(ConsentFormStatus status)
{
    switch (status) {
    case ConsentFormStatus::unknown: return QStringLiteral("unknown");
    case ConsentFormStatus::available: return QStringLiteral("available");
    case ConsentFormStatus::unavailable: return QStringLiteral("unavailable");
    }
    return {};
}

QString consentChoiceName(ConsentChoice choice)
{
    // These spellings are what the defaults store holds; changing one makes answers saved earlier
    // unreadable.
    switch (choice) {
    case ConsentChoice::consented: return QStringLiteral("consented");
    case ConsentChoice::declined: return QStringLiteral("declined");
    }
    return {};
}

std::optional<ConsentChoice> consentChoiceFromName(const QString& name)
{
    // Comparing with consentChoiceName keeps both directions on one spelling; case matters, so
    // "Declined" gives nothing. A new choice must join this list, or it would be saved but never
    // read back.
    for (ConsentChoice choice : {ConsentChoice::consented, ConsentChoice::declined}) {
        if (consentChoiceName(choice) == name) return choice;
    }
    return std::nullopt;
}

} // namespace ornivel
