/*
 * Exercises Container through small protocol, client and use-case types whose factories resolve
 * one another. A factory receives a container and asks it for its dependencies, so one outside
 * resolve can set off nested ones. The tests compare the resulting pointers to see when an
 * instance is shared, replaced or absent, and watch the diagnostics and the order of building for
 * circular, late and concurrent requests.
 */
#include "platform/di/Container.h"

#include "platform/core/Diagnostics.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <thread>
#include <vector>

using namespace ornivel;

namespace {
struct TransportProtocol {
    virtual ~TransportProtocol() = default;
};
struct Transport : TransportProtocol {};

struct ClientProtocol {
    virtual ~ClientProtocol() = default;
    virtual std::shared_ptr<TransportProtocol> transport() const = 0;
};
struct Client : ClientProtocol {
    explicit Client(std::shared_ptr<TransportProtocol> t)
        : network(std::move(t))
    {
    }
    std::shared_ptr<TransportProtocol> transport() const override { return network; }
    std::shared_ptr<TransportProtocol> network;
};

// A class key: registered and resolved under its own class.
struct UseCase {
    std::shared_ptr<ClientProtocol> client;
    std::shared_ptr<TransportProtocol> transport;
};

struct Unregistered {};
struct Loop {};
} // namespace

TEST(Container, ScopesDecideWhenAFactoryRunsAgain)
{
    struct Case {
        Scope scope;
        bool sameAcrossResolutions;
        bool sameWithinOneResolution;
    };
    for (const Case& c : {Case{Scope::container, true, true}, Case{Scope::graph, false, true},
                          Case{Scope::unique, false, false}}) {
        SCOPED_TRACE(int(c.scope));
        Container container;
        int built = 0;
        container.registerFactory<TransportProtocol>([&](Container&) { ++built; return std::make_shared<Transport>(); },
                                                     c.scope);
        // The use case and its client both take the transport within one resolution.
        container.registerFactory<ClientProtocol>(
            [](Container& r) { return std::make_shared<Client>(r.resolve<TransportProtocol>()); });
        container.registerFactory<UseCase>([](Container& r) {
            auto client = r.resolve<ClientProtocol>();
            return std::make_shared<UseCase>(UseCase{client, r.resolve<TransportProtocol>()});
        });

        const auto first = container.resolve<TransportProtocol>();
        const auto second = container.resolve<TransportProtocol>();
        EXPECT_EQ(first == second, c.sameAcrossResolutions);

        const auto useCase = container.resolve<UseCase>();
        ASSERT_TRUE(useCase && useCase->client && useCase->transport);
        EXPECT_EQ(useCase->client->transport() == useCase->transport, c.sameWithinOneResolution);
        // first came from an earlier resolution, so only container scope may give the use case
        // that same transport; graph scope shares one inside the use case, but a new one.
        EXPECT_EQ(useCase->transport == first, c.sameAcrossResolutions);
    }
}

TEST(Container, TheDefaultScopeIsOnePerResolution)
{
    Container container;
    container.registerFactory<TransportProtocol>([](Container&) { return std::make_shared<Transport>(); });
    // Both results live until the comparison is done, so the second instance cannot reuse the
    // address of the first and look equal.
    EXPECT_NE(container.resolve<TransportProtocol>(), container.resolve<TransportProtocol>());
}

TEST(Container, ALaterRegistrationReplacesTheEarlierOneAndItsInstance)
{
    Container container;
    auto early = std::make_shared<Transport>();
    auto late = std::make_shared<Transport>();
    container.registerFactory<TransportProtocol>([&](Container&) { return early; }, Scope::container);
    // Resolving before the second registration makes the container keep early, so the later check
    // proves that the kept instance goes along with its factory.
    EXPECT_EQ(container.resolve<TransportProtocol>(), early);
    container.registerFactory<TransportProtocol>([&](Container&) { return late; }, Scope::container);
    container.registerFactory<UseCase>([](Container&) { return std::make_shared<UseCase>(); }, Scope::container);

    EXPECT_EQ(container.resolve<TransportProtocol>(), late);
    // Replaced registrations still count: two for TransportProtocol and one for UseCase make 3,
    // under 2 distinct keys.
    EXPECT_EQ(container.registrationCount(), 3u);
    EXPECT_EQ(container.keyCount(), 2u);
}

TEST(Container, AnUnregisteredKeyResolvesToNothing)
{
    Container container;
    container.registerFactory<ClientProtocol>(
        [](Container& r) { return std::make_shared<Client>(r.resolve<TransportProtocol>()); });
    EXPECT_EQ(container.resolve<Unregistered>(), nullptr);
    EXPECT_FALSE(container.isRegistered<Unregistered>());
    // A factory sees the missing dependency as nothing, too.
    const auto client = container.resolve<ClientProtocol>();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->transport(), nullptr);
}

TEST(Container, AFactoryMayNeedAKeyRegisteredAfterIt)
{
    Container container;
    std::vector<QString> built;
    container.registerFactory<ClientProtocol>([&](Container& r) {
        // The nested resolve finishes before this factory records itself, hence transport comes
        // before client in built.
        auto client = std::make_shared<Client>(r.resolve<TransportProtocol>());
        built.push_back("client");
        return client;
    }, Scope::container);
    container.registerFactory<TransportProtocol>([&](Container&) {
        built.push_back("transport");
        return std::make_shared<Transport>();
    }, Scope::container);
    EXPECT_TRUE(built.empty()) << "registering builds nothing";

    const auto client = container.resolve<ClientProtocol>();
    EXPECT_EQ(built, (std::vector<QString>{"transport", "client"}));
    EXPECT_EQ(client->transport(), container.resolve<TransportProtocol>());
}

TEST(Container, AKeyThatDependsOnItselfResolvesToNothingWithADiagnostic)
{
    QStringList lines;
    // The sink writes to a local list, so the previous one is put back before the assertions,
    // where a failed ASSERT would return early.
    auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    Container container;
    container.registerFactory<Loop>([](Container& r) {
        // The inner result is ignored here, so the outer call still builds a Loop; the UseCase
        // factory passes the inner null on, and its outer result is null as well.
        r.resolve<Loop>();
        return std::make_shared<Loop>();
    });
    container.registerFactory<UseCase>([](Container& r) {
        if (!r.resolve<UseCase>()) return std::shared_ptr<UseCase>();
        return std::make_shared<UseCase>();
    });
    const auto loop = container.resolve<Loop>();
    const auto useCase = container.resolve<UseCase>();
    Diagnostics::setSink(previous);

    EXPECT_NE(loop, nullptr) << "the inner, circular resolve is the one that fails";
    EXPECT_EQ(useCase, nullptr);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("Loop depends on itself")) << lines[0].toStdString();
}

TEST(Container, ConcurrentFirstResolutionsBuildOneInstance)
{
    Container container;
    std::atomic<int> built{0};
    container.registerFactory<TransportProtocol>([&](Container&) {
        ++built;
        // Yielding in mid-build gives the other threads a chance to arrive before the instance
        // exists.
        std::this_thread::yield();
        return std::make_shared<Transport>();
    }, Scope::container);
    // All eight slots exist before a thread starts, so each thread writes its own element and no
    // reference is moved by growth; the joins come before the reads.
    std::vector<std::shared_ptr<TransportProtocol>> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&container, &slot] { slot = container.resolve<TransportProtocol>(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(built.load(), 1);
    for (const auto& instance : seen) EXPECT_EQ(instance, seen.front());
}

TEST(ContainerDeathTest, RequireStopsWithTheNameOfAMissingKey)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Container container;
    // The message is matched as a regular expression; .* leaves room for a namespace or other text
    // before the type name.
    EXPECT_DEATH(container.require<Unregistered>(), "From Func Container::require: nothing is registered for .*Unregistered");
}
