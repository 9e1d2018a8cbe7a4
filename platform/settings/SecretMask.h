#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace ornivel {

// What stands in the place of a hidden value in logs.
inline constexpr QStringView kMaskedValue = u"***";

// Whether a query or setting name looks like it carries a credential: a key, token, secret,
// password, signature or client id, in any spelling ("api_key", "accessToken", "client-id",
// "ssoToken", "Authorization"). Words that merely contain such letters ("keyword", "monkey")
// do not count.
bool isSecretName(QStringView name);

// The URL as text for a log line, with the value of every secret-looking query item and any
// password replaced by "***". Everything else, including the order and encoding of the other
// query items, stays as it was.
QString maskSecretsInUrl(const QUrl& url);

} // namespace ornivel
