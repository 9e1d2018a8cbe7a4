#pragma once

#include <QString>

namespace ornivel {

// The one error type the data layer hands to the rest of the app. Only `custom` (the service's
// text), `notWritten` (why a reply could not be written on this machine, and where),
// `settingsRefused` (the settings key a service refused, and its status) and `serviceUnreachable`
// (the settings key of an address that could not be reached, the address, and why) carry a
// payload; two values are equal when they are the same case and the same payload.
class OrnivelError {
public:
    enum class Case {
        custom,
        noData,
        unauthorized,
        photoLibraryAccessFailure,
        InternetNotAvailable,
        ResponseError,
        NSFW,
        faceNotFound,
        notWritten, // a reply this machine could not take: its disk, not the service or the network
        settingsRefused, // a service refused what the settings file gave (401, 403): neither the network nor a hiccup
        serviceUnreachable, // the machine is online, but a service's address from the settings file is not
    };

    static OrnivelError custom(QString text) { return OrnivelError(Case::custom, std::move(text)); }
    static OrnivelError noData() { return OrnivelError(Case::noData); }
    static OrnivelError unauthorized() { return OrnivelError(Case::unauthorized); }
    static OrnivelError photoLibraryAccessFailure() { return OrnivelError(Case::photoLibraryAccessFailure); }
    static OrnivelError InternetNotAvailable() { return OrnivelError(Case::InternetNotAvailable); }
    static OrnivelError ResponseError() { return OrnivelError(Case::ResponseError); }
    static OrnivelError NSFW() { return OrnivelError(Case::NSFW); }
    static OrnivelError faceNotFound() { return OrnivelError(Case::faceNotFound); }
    static OrnivelError notWritten(QString why) { return OrnivelError(Case::notWritten, std::move(why)); }
    // The key names the setting (never its value): the token a service refused, or the address of
    // one that refuses this client.
    static OrnivelError settingsRefused(QString key, int status)
    {
        OrnivelError error(Case::settingsRefused, std::move(key));
        error.m_status = status;
        return error;
    }

    // The address is shown as it stands, so it comes with its secrets masked (maskSecretsInUrl).
    static OrnivelError serviceUnreachable(QString key, QString maskedAddress, QString why)
    {
        OrnivelError error(Case::serviceUnreachable, std::move(key));
        error.m_address = std::move(maskedAddress);
        error.m_why = std::move(why);
        return error;
    }

    Case kind() const { return m_case; }
    bool is(Case c) const { return m_case == c; }
    // Whether the settings file is to be named for it (settingsRefused, serviceUnreachable): a
    // screen that says every other failure as a failed processing still says these as they are.
    bool isSettingsFault() const { return m_case == Case::settingsRefused || m_case == Case::serviceUnreachable; }
    // The payload of `custom`; empty for every other case.
    const QString& customText() const { return m_case == Case::custom ? m_text : none(); }
    // The payload of `notWritten`; empty for every other case.
    const QString& notWrittenReason() const { return m_case == Case::notWritten ? m_text : none(); }
    // The settings key of `settingsRefused` and the status it was refused with; empty and 0 otherwise.
    const QString& refusedSetting() const { return m_case == Case::settingsRefused ? m_text : none(); }
    int refusedStatus() const { return m_status; }
    // The settings key, the masked address and why it could not be reached, of
    // `serviceUnreachable`; empty otherwise.
    const QString& unreachableSetting() const { return m_case == Case::serviceUnreachable ? m_text : none(); }
    const QString& unreachableAddress() const { return m_address; }
    const QString& unreachableReason() const { return m_why; }

    // Longest text a description shows; a service can answer with megabytes of text.
    static constexpr qsizetype maxDescriptionLength = 500;

    // The user-facing description: a custom text (cut to maxDescriptionLength), otherwise the
    // case's fixed text.
    QString errorDescription() const;

    // The text cut after maxDescriptionLength characters, with an ellipsis when it was cut.
    static QString readable(const QString& text);

    bool operator==(const OrnivelError&) const = default;

private:
    explicit OrnivelError(Case c, QString text = {}) : m_case(c), m_text(std::move(text)) {}
    static const QString& none();

    Case m_case;
    QString m_text;
    int m_status = 0;
    QString m_address;
    QString m_why;
};

} // namespace ornivel
