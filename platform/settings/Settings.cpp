/*
 * Reads, checks and prints the deployment settings from one table, kFields, which ties a JSON key
 * to a Settings member, its form and its flags. fromObject() copies texts in through the member
 * pointers; their form is judged afterwards, by problems() and requiredAreValid(), on what was
 * kept. redacted() walks the same table to make text for logs. The device identifiers are a list
 * and have no row, so fromObject() and redacted() treat them apart. The process-wide copy is read
 * and replaced whole under a mutex.
 */
#include "platform/settings/Settings.h"

#include "platform/core/Json.h"
#include "platform/settings/SecretMask.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>

namespace ornivel {

namespace {

// The four URL forms share the web address check in formProblem() and differ in what is asked of
// the ending. Text has no check of its form.
enum class Form {
    Text,
    Email,
    Url,           // absolute http or https
    BaseUrl,       // a URL that paths are appended to: no trailing "/"
    VersionedBase, // a BaseUrl whose path ends in "/v1"
    Prefix,        // a URL that relative paths are appended to: ends with "/"
};

// One row of the table. member is applied to an object, as in settings.*field.member, so one loop
// can read or fill any of the text settings.
struct Field {
    const char* name;
    QString Settings::*member;
    Form form;
    bool required = false;
    bool secret = false;
    bool header = false; // sent in an HTTP header
};

// Labels for the flags in the rows. All three are plain true and count by position: Secret written
// in the fourth place would set required, which is why optional secrets have a false before it.
constexpr bool Required = true;
constexpr bool Secret = true;
constexpr bool Header = true;

// The order here is the order of the lines from missingRequired(), problems() and redacted(). A
// new text setting needs a row: without one its key is reported as unknown and its member stays
// empty.
const std::array kFields{
    Field{"generationApiBaseURL", &Settings::generationApiBaseURL, Form::VersionedBase, Required},
    Field{"feedbackBaseURL", &Settings::feedbackBaseURL, Form::BaseUrl, Required},
    Field{"generationApiToken", &Settings::generationApiToken, Form::Text, Required, Secret, Header},
    Field{"remoteConfigURL", &Settings::remoteConfigURL, Form::Url, Required},
    Field{"assetHost", &Settings::assetHost, Form::Prefix, Required},

    Field{"deviantArtHost", &Settings::deviantArtHost, Form::BaseUrl},
    Field{"deviantArtClientId", &Settings::deviantArtClientId, Form::Text, false, Secret, Header},
    Field{"deviantArtClientSecret", &Settings::deviantArtClientSecret, Form::Text, false, Secret, Header},
    Field{"unsplashHost", &Settings::unsplashHost, Form::BaseUrl},
    Field{"unsplashAccessKey", &Settings::unsplashAccessKey, Form::Text, false, Secret, Header},
    Field{"googleSearchHost", &Settings::googleSearchHost, Form::BaseUrl},

    Field{"analyticsApiKey", &Settings::analyticsApiKey, Form::Text, false, Secret},
    Field{"usageAnalyticsApiKey", &Settings::usageAnalyticsApiKey, Form::Text, false, Secret},
    Field{"attributionAppToken", &Settings::attributionAppToken, Form::Text, false, Secret},
    Field{"supportChatApiKey", &Settings::supportChatApiKey, Form::Text, false, Secret},
    Field{"supportChatAppId", &Settings::supportChatAppId, Form::Text},

    Field{"supportEmail", &Settings::supportEmail, Form::Email},
    Field{"webAppLink", &Settings::webAppLink, Form::Url},
    Field{"instagramLink", &Settings::instagramLink, Form::Url},
    Field{"twitterLink", &Settings::twitterLink, Form::Url},
    Field{"pinterestLink", &Settings::pinterestLink, Form::Url},
    Field{"discordLink", &Settings::discordLink, Form::Url},
    Field{"communityInviteURL", &Settings::communityInviteURL, Form::Url},
    Field{"featureRequestBoardURL", &Settings::featureRequestBoardURL, Form::Url},
    Field{"featureRequestBoardToken", &Settings::featureRequestBoardToken, Form::Text, false, Secret},
    Field{"termsOfServiceURL", &Settings::termsOfServiceURL, Form::Url},
    Field{"privacyPolicyURL", &Settings::privacyPolicyURL, Form::Url},
    Field{"communityGuidelinesURL", &Settings::communityGuidelinesURL, Form::Url},
    Field{"photoUploadTermsURL", &Settings::photoUploadTermsURL, Form::Url},
    Field{"photoUploadPrivacyPolicyURL", &Settings::photoUploadPrivacyPolicyURL, Form::Url},
};

constexpr const char* kDeviceIdentifiersKey = "adsTestDeviceIdentifiers";

bool isWebUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

// Why a present value does not have its form, or an empty text when it does.
QString formProblem(const QString& value, Form form)
{
    switch (form) {
    case Form::Text:
        return {};
    case Form::Email: {
        const qsizetype at = value.indexOf(u'@');
        const bool plain = std::none_of(value.begin(), value.end(), [](QChar c) {
            return c.isSpace() || c == u'?' || c == u'&' || c == u'/' || c.category() == QChar::Other_Control;
        });
        if (at > 0 && at == value.lastIndexOf(u'@') && at < value.size() - 1 && plain) return {};
        return QStringLiteral("must be an e-mail address");
    }
    case Form::Url:
    case Form::BaseUrl:
    case Form::VersionedBase:
    case Form::Prefix:
        break;
    }
    if (!isWebUrl(value)) return QStringLiteral("must be an absolute http or https URL");
    const QUrl url(value);
    if (form == Form::Prefix && !value.endsWith(u'/')) return QStringLiteral("must end with \"/\"");
    if (form == Form::BaseUrl || form == Form::VersionedBase) {
        // A path appended after "?a=1" would become part of the query and never reach the server
        // as a path.
        if (url.hasQuery() || url.hasFragment()) return QStringLiteral("must have no query or fragment");
        if (value.endsWith(u'/')) return QStringLiteral("must not end with \"/\"");
    }
    // The slash belongs to the test: "/api/v1" passes, "/apiv1" does not. The trailing slash of
    // "/v1/" was refused above.
    if (form == Form::VersionedBase && !url.path().endsWith(u"/v1")) return QStringLiteral("must end in \"/v1\"");
    return {};
}

// A line break in a header value would start a header of its own; other control characters
// are no part of any key either.
bool holdsControlCharacter(const QString& value)
{
    // This category includes tab, carriage return and line feed, but not the space.
    return std::any_of(value.begin(), value.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

constexpr const char* kControlCharacterProblem = "must hold no control characters";

// Why a present value cannot be used, or an empty text when it can.
QString valueProblem(const QString& value, const Field& field)
{
    // Repeats the test of fromObject() for settings that were filled in some other way. Header
    // values have the Text form, so formProblem() would let them all through.
    if (field.header && holdsControlCharacter(value)) return QString::fromUtf8(kControlCharacterProblem);
    return formProblem(value, field.form);
}

// A key is shown when it reads like a setting's name (a misspelt one, mostly). Anything else,
// such as a token pasted where a name belongs, is not repeated.
QString unknownKeyName(const std::string& key)
{
    constexpr std::size_t kLongestShown = 40;
    // "suportEmail" is quoted back; "key-1" is not, because of its hyphen and digit. The cast
    // matters: std::isalpha has undefined behaviour for a negative char, which a UTF-8 byte can
    // be.
    const bool nameLike = !key.empty() && key.size() <= kLongestShown
        && std::all_of(key.begin(), key.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; });
    return nameLike ? u'"' + QString::fromStdString(key) + u'"' : QStringLiteral("(a key whose name is not shown)");
}

QMutex& sharedMutex()
{
    static QMutex mutex;
    return mutex;
}

// Hold sharedMutex() while using the reference; the function itself does not lock.
Settings& sharedSettings()
{
    static Settings settings;
    return settings;
}

} // namespace

QString Settings::resolvePath(const QString& commandLinePath)
{
    if (!commandLinePath.isEmpty()) return commandLinePath;
    // A variable that is set but empty counts as not set. Whether a file exists at the chosen path
    // is not checked here.
    const QString fromEnvironment = qEnvironmentVariable("ORNIVEL_SETTINGS");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ornivel/settings.json");
}

Settings Settings::fromObject(const json::Value& object, QStringList& problems)
{
    // Goes over the data twice: the table first, to fill the members, then the object's own keys,
    // to find unknown ones. Lines are added to problems, which is not cleared.
    Settings settings;
    // Adds no line for a value that is not an object; SettingsReport reports that before calling.
    if (!object.is_object()) return settings;
    for (const Field& field : kFields) {
        const auto member = object.find(field.name);
        // Null is treated like an absent key, so a required setting given as null shows up later
        // as empty, not as a wrong type.
        if (member == object.end() || member->is_null()) continue;
        auto value = json::readString(*member);
        // Refused outright, so that it is never sent.
        if (value && field.header && holdsControlCharacter(value.value()))
            problems << QString::fromUtf8(field.name) + u' ' + QString::fromUtf8(kControlCharacterProblem);
        else if (value) settings.*field.member = std::move(value).value();
        else problems << QString::fromUtf8(field.name) + QStringLiteral(" must be a text, found ") + json::kindName(*member);
    }

    // One identifier is as good as a list of one.
    const auto identifiers = object.find(kDeviceIdentifiersKey);
    // "abc" becomes a list of one, while an empty text becomes an empty list, not a list holding
    // one empty identifier. A value that cannot be read leaves the list empty and adds a line.
    if (identifiers != object.end() && !identifiers->is_null()) {
        auto list = identifiers->is_string() ? json::readString(*identifiers).map([](const QString& id) {
            return id.isEmpty() ? QStringList() : QStringList{id};
        })
                                             : json::fromValue<QStringList>(*identifiers);
        if (list) settings.adsTestDeviceIdentifiers = std::move(list).value();
        else problems << list.error().under(QString::fromUtf8(kDeviceIdentifiersKey)).toString();
    }

    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool known = it.key() == kDeviceIdentifiersKey
            || std::any_of(kFields.begin(), kFields.end(), [&](const Field& f) { return it.key() == f.name; });
        if (!known) problems << QStringLiteral("unknown setting %1 is ignored").arg(unknownKeyName(it.key()));
    }
    return settings;
}

// Looks at emptiness alone; a malformed value is not listed here but by problems().
QStringList Settings::missingRequired() const
{
    QStringList names;
    for (const Field& field : kFields) {
        if (field.required && (this->*field.member).isEmpty()) names << QString::fromUtf8(field.name);
    }
    return names;
}

bool Settings::requiredAreValid() const
{
    // Optional settings do not count, so a malformed link leaves the result true.
    // SettingsReport::servicesAffected() relies on this.
    return std::all_of(kFields.begin(), kFields.end(), [this](const Field& field) {
        const QString& value = this->*field.member;
        return !field.required || (!value.isEmpty() && valueProblem(value, field).isEmpty());
    });
}

QStringList Settings::problems() const
{
    QStringList lines;
    for (const Field& field : kFields) {
        const QString& value = this->*field.member;
        const QString name = QString::fromUtf8(field.name);
        if (value.isEmpty()) {
            // An empty optional setting is normal and gets no line.
            if (field.required) lines << name + QStringLiteral(" is required but empty");
            continue;
        }
        const QString problem = valueProblem(value, field);
        // The line must start with the key and a space. SettingsReport::load() takes the text
        // before the first space as the key, so that a token refused by fromObject() is not
        // reported a second time as empty.
        if (!problem.isEmpty()) lines << name + u' ' + problem;
    }
    return lines;
}

QString Settings::redacted() const
{
    QStringList lines;
    for (const Field& field : kFields) {
        const QString& value = this->*field.member;
        QString shown;
        // Emptiness is tested first, so an unset secret reads "(empty)", not "(set)". The secret
        // test must come before the one for Text, since secrets have that form and would be shown
        // in full. What remains are URLs, whose queries can carry a token.
        if (value.isEmpty()) shown = QStringLiteral("(empty)");
        else if (field.secret) shown = QStringLiteral("(set)");
        else if (field.form == Form::Text || field.form == Form::Email) shown = value;
        else shown = maskSecretsInUrl(QUrl(value));
        lines << QString::fromUtf8(field.name) + QStringLiteral(": ") + shown;
    }
    lines << QString::fromUtf8(kDeviceIdentifiersKey) + QStringLiteral(": ")
            + (adsTestDeviceIdentifiers.isEmpty() ? QStringLiteral("(empty)") : adsTestDeviceIdentifiers.join(u", "));
    return lines.join(u'\n');
}

Settings Settings::shared()
{
    // The copy is made before the lock is released, so the caller keeps a consistent set even if
    // setShared() runs right after.
    QMutexLocker lock(&sharedMutex());
    return sharedSettings();
}

Settings Settings::setShared(Settings settings)
{
    QMutexLocker lock(&sharedMutex());
    // After the swap the parameter holds the previous settings, which lets a test put them back
    // later.
    std::swap(sharedSettings(), settings);
    return settings;
}

} // namespace ornivel
