/*
 * Gives the HTTP tests a fixture with a started server and a session, and a recorder for a
 * request's completion: pass completion() to the session, call wait(), then read the outcome.
 */
#pragma once

#include "platform/http/HttpSession.h"
#include "tests/support/EventLoop.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

namespace ornivel::test {

// Keeps what a completion received, and on which thread, to check "once, later, on main".
struct Received {
    int calls = 0;
    bool onMainThread = true;
    std::optional<Result<HttpReply, HttpError>> result;

    HttpSession::Completion completion()
    {
        // Captures this, so the Received must stay in place until the request ends.
        return [this](Result<HttpReply, HttpError> r) {
            ++calls;
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
            result = std::move(r);
        };
    }
    bool wait(int timeoutMs = 10000) { return runUntil([this] { return calls > 0; }, timeoutMs); }
    // Valid only after wait() succeeded and the result is known to be a success; error() likewise
    // needs a failure.
    const HttpReply& reply() const { return result->value(); }
    const HttpError& error() const { return result->error(); }
};

class HttpSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    QString url(const QString& path) const { return server.baseUrl() + path; }

    standin::StandinServer server;
    HttpSession session;
};

} // namespace ornivel::test
