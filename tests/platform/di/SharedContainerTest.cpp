/*
 * Checks the process-wide container: an installed assembly function builds it on first use, and
 * later calls hand back the same object. install must come before the first get, and once the
 * container is built a further install is refused with false.
 */
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ornivel;

namespace {

std::atomic<int> assemblies{0};

struct Marker {};

std::unique_ptr<Container> assemble()
{
    ++assemblies;
    auto container = std::make_unique<Container>();
    container->registerFactory<Marker>([](Container&) { return std::make_shared<Marker>(); });
    return container;
}

} // namespace

// One process holds one shared container, so the whole life of it is one test.
TEST(SharedContainer, IsBuiltOnceByTheInstalledAssemblyEvenWhenTwoThreadsAsk)
{
    ASSERT_TRUE(SharedContainer::install(&assemble));

    Container* seen[2] = {nullptr, nullptr};
    // Each thread writes its own array slot, and the join makes seen[1] readable here.
    std::thread other([&] { seen[1] = &SharedContainer::get(); });
    seen[0] = &SharedContainer::get();
    other.join();

    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(assemblies.load(), 1);
    EXPECT_TRUE(SharedContainer::get().isRegistered<Marker>());
    EXPECT_FALSE(SharedContainer::install(&assemble)) << "a built container is never replaced";
    EXPECT_EQ(&SharedContainer::get(), seen[0]);
}

TEST(SharedContainerDeathTest, AskingBeforeAnAssemblyIsInstalledStopsWithADiagnostic)
{
    // The child process starts afresh, so it holds no container that the other test built.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SharedContainer::install(nullptr);
            SharedContainer::get();
        },
        "no container assembly is installed");
}
