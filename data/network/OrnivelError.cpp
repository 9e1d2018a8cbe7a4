/*
 * Turns an error's case and payload into the text shown to the user, cutting only the custom and
 * notWritten texts, which can be very long.
 */
#include "data/network/OrnivelError.h"

namespace ornivel {

QString OrnivelError::errorDescription() const
{
    switch (m_case) {
    case Case::custom: return readable(m_text);
    case Case::noData: return QStringLiteral("Data not received");
    case Case::unauthorized: return QStringLiteral("Unauthorized action");
    case Case::photoLibraryAccessFailure:
        return QStringLiteral("Please give Photo Library access in settings in order to save photos.");
    case Case::InternetNotAvailable: return QStringLiteral("InternetNotAvailable");
    case Case::ResponseError: return QStringLiteral("ResponseError");
    case Case::NSFW: return QStringLiteral("NSFW");
    case Case::faceNotFound: return QStringLiteral("No face found in the photo.");
    case Case::notWritten: return readable(m_text);
    case Case::settingsRefused:
        return QStringLiteral("%1: the service refused access (HTTP %2)").arg(m_text).arg(m_status);
    // One arg call fills all three markers in a single pass, so a "%20" inside the address is not
    // taken for a marker.
    case Case::serviceUnreachable: return QStringLiteral("%1 %2 could not be reached: %3").arg(m_text, m_address, m_why);
    }
    Q_UNREACHABLE();
}

const QString& OrnivelError::none()
{
    // Static because the payload accessors return references, which must outlive the call.
    static const QString empty;
    return empty;
}

QString OrnivelError::readable(const QString& text)
{
    if (text.size() <= maxDescriptionLength) return text;
    qsizetype cut = maxDescriptionLength;
    // If unit 499 is the first half of a surrogate pair, the cut moves from 500 to 499 so the pair
    // is not split.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace ornivel
