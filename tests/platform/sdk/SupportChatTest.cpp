#include "platform/sdk/SupportChat.h"
#include "platform/settings/Settings.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

using namespace ornivel;
using ornivel::test::runUntil;
using ornivel::test::SdkTestScope;

TEST(SupportChat, OpensMailAddressesAsMailLinksAndOnlyWebPagesOtherwise)
{
    const struct {
        const char* address;
        const char* opens; // nullptr: nothing is opened
    } cases[] = {
        {"support@example.com", "mailto:support@example.com"},
        {"  support@example.com ", "mailto:support@example.com"},
        {"first.last+app@example.com", "mailto:first.last%2Bapp@example.com"},
        {"https://help.example.com/chat", "https://help.example.com/chat"},
        {"http://help.example.com", "http://help.example.com"},
        {"", nullptr},
        {"support", nullptr},
        {"a@b@example.com", nullptr},
        {"support@example.com?subject=x&body=y", nullptr},
        {"support@example.com\r\nBcc: all@example.com", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"https://", nullptr},
    };
    for (const auto& c : cases) {
        const auto url = SupportChat::supportUrl(c.address);
        if (!c.opens) {
            EXPECT_FALSE(url.has_value()) << c.address;
            continue;
        }
        ASSERT_TRUE(url.has_value()) << c.address;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), QString(c.opens)) << c.address;
    }
}

TEST(SupportChat, PresentingOpensTheSupportAddressFromTheSettingsUnlessOneIsSet)
{
    SdkTestScope scope;
    Settings settings;
    settings.supportEmail = "help@example.com";
    const Settings previous = Settings::setShared(settings);

    auto chat = std::make_shared<SupportChat>();
    EXPECT_TRUE(chat->present(SupportChatSpace::helpCenter));
    chat->setSupportAddress("https://help.example.com/messages");
    EXPECT_TRUE(chat->present(SupportChatSpace::messages));
    Settings::setShared(previous);

    EXPECT_EQ(scope.opened, QList<QUrl>({QUrl("mailto:help@example.com"), QUrl("https://help.example.com/messages")}));
    const auto presented = scope.log().entries("supportChat.present");
    ASSERT_EQ(presented.size(), 2);
    EXPECT_EQ(presented[0].text("space"), QString("helpCenter"));
    EXPECT_EQ(presented[1].text("space"), QString("messages"));
}

TEST(SupportChat, WithoutAUsableAddressOrADesktopThatTakesItNothingIsClaimed)
{
    SdkTestScope scope;
    auto chat = std::make_shared<SupportChat>();
    chat->setSupportAddress("not an address");
    EXPECT_FALSE(chat->present(SupportChatSpace::messages));
    EXPECT_TRUE(scope.opened.isEmpty());

    chat->setSupportAddress("help@example.com");
    scope.opens = false;
    EXPECT_FALSE(chat->present(SupportChatSpace::messages));
    EXPECT_EQ(scope.opened.size(), 1);
    EXPECT_EQ(scope.console.size(), 2);
}

TEST(SupportChat, LogsInUnidentifiedOnlyOnceConfigured)
{
    SdkTestScope scope;
    auto chat = std::make_shared<SupportChat>();
    std::optional<Outcome<>> unconfigured;
    chat->loginUnidentifiedUser([&](Outcome<> outcome) { unconfigured = outcome; });
    EXPECT_FALSE(unconfigured.has_value()) << "the answer comes later";
    ASSERT_TRUE(runUntil([&] { return unconfigured.has_value(); }));
    EXPECT_TRUE(unconfigured->isFailure());
    EXPECT_FALSE(chat->isLoggedIn());

    chat->configure("key-0123456789abcdef0123456789abcdef01234567", "ab12cd34");
    std::optional<Outcome<>> configured;
    chat->loginUnidentifiedUser([&](Outcome<> outcome) { configured = outcome; });
    ASSERT_TRUE(runUntil([&] { return configured.has_value(); }));
    EXPECT_TRUE(configured->isSuccess());
    EXPECT_TRUE(chat->isLoggedIn());
    EXPECT_EQ(scope.log().events(),
              QStringList({"supportChat.loginUnidentifiedUser", "supportChat.configure", "supportChat.loginUnidentifiedUser"}));
}
