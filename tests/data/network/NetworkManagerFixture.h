#pragma once

#include "data/network/NetworkManagerImpl.h"
#include "platform/http/HttpSession.h"
#include "tests/support/EventLoop.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

namespace ornivel::test {

// What one transport completion received.
struct Delivered {
    int calls = 0;
    std::optional<NetworkResult> result;

    NetworkCompletion completion()
    {
        return [this](NetworkResult r) {
            ++calls;
            result = std::move(r);
        };
    }
    bool wait(int timeoutMs = 10000) { return runUntil([this] { return calls > 0; }, timeoutMs); }
};

// The transport over a session of its own, pointed at a stand-in on a loopback port.
class NetworkManagerTest : public ::testing::Test {
protected:
    static inline const QString token = QStringLiteral("tok3nValue");

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        manager = std::make_unique<NetworkManagerImpl>(
            session, NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), token});
    }

    // The record of the one request the stand-in received.
    standin::Record onlyRecord()
    {
        const auto records = server.records();
        EXPECT_EQ(records.size(), 1);
        return records.isEmpty() ? standin::Record{} : records.first();
    }

    standin::StandinServer server;
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    std::unique_ptr<NetworkManagerImpl> manager;
};

} // namespace ornivel::test
