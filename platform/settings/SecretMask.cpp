/*
 * Decides from a name whether its value is a credential, and hides such values in URLs meant for
 * logs. Names are split into lower-case words and compared word by word, which lets one list cover
 * many spellings.
 */
#include "platform/settings/SecretMask.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace ornivel {

namespace {

// "X-Api-Key" -> x, api, key; "accessToken" -> access, token; "APIKey" -> api, key.
QStringList words(QStringView name)
{
    QStringList result;
    QString current;
    auto flush = [&] {
        if (!current.isEmpty()) result << current.toLower();
        current.clear();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!c.isLetterOrNumber()) {
            flush();
            continue;
        }
        // A capital starts a new word in two cases: after a small letter or digit ("oauth2Token"
        // gives oauth2, token), or as the last capital before a small letter. In "APIKey" the "K"
        // is followed by "e", so "API" is closed first; the "P" is followed by "I" and stays.
        if (c.isUpper() && !current.isEmpty()) {
            const bool afterLower = current.back().isLower() || current.back().isDigit();
            const bool endsAcronym = current.back().isUpper() && i + 1 < name.size() && name[i + 1].isLower();
            if (afterLower || endsAcronym) flush();
        }
        current += c;
    }
    // The last word has no separator after it to close it.
    flush();
    return result;
}

const QSet<QString>& secretWords()
{
    static const QSet<QString> set{
        u"key"_qs, u"keys"_qs, u"token"_qs, u"tokens"_qs, u"secret"_qs, u"secrets"_qs,
        u"password"_qs, u"passwd"_qs, u"pwd"_qs, u"signature"_qs, u"sig"_qs,
        u"credential"_qs, u"credentials"_qs, u"authorization"_qs,
        // Names written as one lower-case word.
        u"apikey"_qs, u"accesskey"_qs, u"secretkey"_qs, u"privatekey"_qs, u"accesstoken"_qs,
        u"authtoken"_qs, u"refreshtoken"_qs, u"sessiontoken"_qs, u"ssotoken"_qs,
        u"clientid"_qs, u"clientsecret"_qs,
    };
    return set;
}

} // namespace

bool isSecretName(QStringView name)
{
    const QStringList parts = words(name);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (secretWords().contains(parts[i])) return true;
        // "id" alone is no secret; it counts right after "client", as in "client-id".
        if (parts[i] == u"client" && i + 1 < parts.size() && parts[i + 1] == u"id") return true;
    }
    return false;
}

QString maskSecretsInUrl(const QUrl& url)
{
    QUrl masked = url;
    if (!masked.password().isEmpty()) masked.setPassword(kMaskedValue.toString());

    if (masked.hasQuery()) {
        // Work on the encoded text so that the other items keep their order and spelling.
        const QString query = masked.query(QUrl::FullyEncoded);
        QStringList items = query.split(u'&');
        for (QString& item : items) {
            // The first "=" ends the name, so a value with more of them, such as "ab==", is
            // replaced whole.
            const qsizetype equals = item.indexOf(u'=');
            const QString encodedName = equals < 0 ? item : item.left(equals);
            // Decoded for the test only: "api%20key" is judged as "api key" but written back as it
            // was.
            const QString name = QUrl::fromPercentEncoding(encodedName.toUtf8());
            // "token" and "token=" carry no value to hide and stay unchanged.
            if (equals < 0 || equals == item.size() - 1 || !isSecretName(name)) continue;
            item = encodedName + u'=' + kMaskedValue.toString();
        }
        // The items are still encoded. DecodedMode would take "%20" literally and turn it into
        // "%2520".
        masked.setQuery(items.join(u'&'), QUrl::TolerantMode);
    }
    return masked.toString(QUrl::FullyEncoded);
}

} // namespace ornivel
