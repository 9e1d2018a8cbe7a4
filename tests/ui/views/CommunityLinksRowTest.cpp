/*
 * Taps the pills of a community links row and compares the addresses opened with those in the
 * shared settings. The settings change after the row is built and again between taps, so an
 * address remembered at construction would fail.
 */
#include "ui/views/CommunityLinksRow.h"

#include "platform/kit/views/Button.h"
#include "platform/settings/Settings.h"
#include "tests/support/FakeOpenersScope.h"
#include "tests/support/KitDriver.h"

#include <gtest/gtest.h>

using namespace ornivel;
using ornivel::test::KitDriver;

namespace {

// Copies the shared settings and puts them back on destruction, even when a failed ASSERT leaves
// the test early.
struct SettingsScope {
    Settings saved = Settings::shared();
    ~SettingsScope() { Settings::setShared(saved); }
};

TEST(CommunityLinksRowTest, EachPillOpensTheAddressTheSettingsHoldAtTheTap)
{
    SettingsScope keep;
    test::FakeOpenersScope openers;
    CommunityLinksRow row;
    row.resize(360, 60);
    row.show();
    ASSERT_TRUE(row.discordButton()->isVisible());
    ASSERT_TRUE(row.instagramButton()->isVisible());
    EXPECT_EQ(row.discordButton()->objectName(), QStringLiteral("discordButton"));
    EXPECT_EQ(row.instagramButton()->objectName(), QStringLiteral("instagramButton"));

    Settings settings = Settings::shared();
    settings.discordLink = QStringLiteral("https://example.org/chat");
    settings.instagramLink = QStringLiteral("https://example.org/pictures");
    Settings::setShared(settings);
    // Instagram goes first, against the order in which the links were set, so the recorded list
    // shows which pill opened which address.
    ASSERT_TRUE(KitDriver::tap(row.instagramButton()));
    ASSERT_TRUE(KitDriver::tap(row.discordButton()));
    // Changed while the row is up: the next tap opens the new address.
    settings.discordLink = QStringLiteral("https://example.org/chat2");
    Settings::setShared(settings);
    ASSERT_TRUE(KitDriver::tap(row.discordButton()));
    EXPECT_EQ(openers.links->opened, (QList<QUrl>{QUrl("https://example.org/pictures"), QUrl("https://example.org/chat"),
                                                  QUrl("https://example.org/chat2")}));
}

} // namespace
