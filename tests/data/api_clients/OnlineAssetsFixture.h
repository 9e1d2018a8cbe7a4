/*
 * Builds the client side of the online picture services for a test: a network manager, an API
 * object that sends through it, and a repository on top that shares the manager's HTTP session.
 * The server has to be running before the rest is built, because its base URLs go into both
 * configurations. A test passes a repository call to completed(), which waits for the answer, and
 * can then look at lastRecord() to see what was sent.
 */
#pragma once

#include "data/api/OnlineAssetsApiImpl.h"
#include "data/api/OnlineAssetsRepositoryImpl.h"
#include "data/network/NetworkManagerImpl.h"
#include "platform/http/HttpSession.h"
#include "platform/net/Reachability.h"
#include "tests/data/api_clients/Captured.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

namespace ornivel::test {

// The keyword is read at the time of the call, so a test can change it through the fixture's
// pointer after the repository is built. Left unset, the answer is an empty optional.
class FixedSearchTags : public GetPhotoSourceSearchTagsProtocol {
public:
    std::optional<Keyword> keyword;
    std::optional<Keyword> execute() const override { return keyword; }
};

// The web picture client and repository over a transport of their own, pointed at a stand-in
// on a loopback port, with the machine counted as online.
class OnlineAssetsTest : public ::testing::Test {
protected:
    static inline const QString clientId = QStringLiteral("12345");
    static inline const QString clientSecret = QStringLiteral("0123456789abcdef0123456789abcdef");
    static inline const QString accessKey = QStringLiteral("aK3y0fFortyThreeCharactersForTheStockPhotos");

    void SetUp() override
    {
        Reachability::setTestOverride(true);
        // A fatal failure in SetUp keeps the test body from running, so the pointers set below are
        // not used while null.
        ASSERT_TRUE(server.start());
        manager = std::make_shared<NetworkManagerImpl>(
            session, NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), "generation-token"});
        OnlineAssetsConfig config{server.artCommunityBaseUrl(), clientId, clientSecret,
                                  server.stockPhotoBaseUrl(), accessKey, server.webSearchBaseUrl()};
        api = std::make_shared<OnlineAssetsApiImpl>(manager, config);
        repository = std::make_shared<OnlineAssetsRepositoryImpl>(api, tags, session);
    }

    // The override is static and would otherwise carry over into later tests of the same process.
    void TearDown() override { Reachability::setTestOverride(std::nullopt); }

    // Runs one call of the repository and waits for its completion.
    template <typename R, typename Call>
    R completed(Call call)
    {
        Captured<R> captured;
        call(captured.completion());
        EXPECT_TRUE(captured.wait());
        EXPECT_EQ(captured.calls, 1);
        // A call that never completed has already failed the expectations above; the failure value
        // spares the caller an empty optional.
        return captured.result.value_or(R::failure(OrnivelError::noData()));
    }

    standin::Record lastRecord()
    {
        const auto records = server.records();
        EXPECT_FALSE(records.isEmpty());
        // last() must not be called on an empty list, so an empty record is returned once the
        // expectation has failed.
        return records.isEmpty() ? standin::Record{} : records.last();
    }

    standin::StandinServer server;
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    std::shared_ptr<FixedSearchTags> tags = std::make_shared<FixedSearchTags>();
    std::shared_ptr<NetworkManagerImpl> manager;
    std::shared_ptr<OnlineAssetsApiImpl> api;
    std::shared_ptr<OnlineAssetsRepositoryImpl> repository;
};

} // namespace ornivel::test
