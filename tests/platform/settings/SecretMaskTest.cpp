#include "platform/settings/SecretMask.h"

#include <gtest/gtest.h>

using ornivel::isSecretName;
using ornivel::maskSecretsInUrl;

TEST(SecretMask, NamesThatCarryCredentials)
{
    for (const char* name : {"api_key", "apiKey", "APIKey", "X-Api-Key", "key", "access_token", "accessToken",
                             "client_id", "clientId", "client-id", "clientid", "client_secret", "boardToken",
                             "ssoToken", "password", "Authorization", "sig"})
        EXPECT_TRUE(isSecretName(QString::fromUtf8(name))) << name;
    for (const char* name : {"keyword", "keywords", "monkey", "query", "tag", "tag_name", "page", "per_page", "id",
                             "grant_type", "offset", "tokenizer", "q"})
        EXPECT_FALSE(isSecretName(QString::fromUtf8(name))) << name;
}

TEST(SecretMask, UrlQueryCredentialsAreMaskedAndEverythingElseKept)
{
    struct Case {
        const char* url;
        const char* masked;
    };
    const Case cases[] = {
        {"https://art.example.test/oauth2/token?client_id=12345&client_secret=0123abcd&grant_type=client_credentials",
         "https://art.example.test/oauth2/token?client_id=***&client_secret=***&grant_type=client_credentials"},
        {"https://art.example.test/api/v1/oauth2/browse/tags?access_token=tok%2Ben&tag=red%20fox&offset=0&limit=30",
         "https://art.example.test/api/v1/oauth2/browse/tags?access_token=***&tag=red%20fox&offset=0&limit=30"},
        {"https://board.example.test/?boardToken=6f1c2d3e&ssoToken=", "https://board.example.test/?boardToken=***&ssoToken="},
        {"https://search.example.test/search?tbm=isch&async=_id:rg_s,_pms:s&q=cat", "https://search.example.test/search?tbm=isch&async=_id:rg_s,_pms:s&q=cat"},
        {"https://user:hunter2@host.example.test/path?api%5Fkey=abc", "https://user:***@host.example.test/path?api_key=***"},
        {"https://cdn.example.test/assets/a.png", "https://cdn.example.test/assets/a.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskSecretsInUrl(QUrl(QString::fromUtf8(c.url))).toStdString(), c.masked);
}
