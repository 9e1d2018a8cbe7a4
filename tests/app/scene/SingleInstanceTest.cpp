#include "app/scene/SingleInstance.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

QString uniqueName()
{
    return QStringLiteral("ornivel-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
}

} // namespace

TEST(SingleInstance, ALaterStartHandsItsLinksToTheRunningOne)
{
    const QString name = uniqueName();
    SingleInstance running(name);
    SingleInstance later(name);
    EXPECT_FALSE(running.handOff({QUrl("ornivel://whats-new")})); // nobody answers yet
    ASSERT_TRUE(running.listen());

    QSignalSpy received(&running, &SingleInstance::linksReceived);
    ASSERT_TRUE(later.handOff({QUrl("ornivel://whats-new?from=desktop"), QUrl("Ornivel://other")}));
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first().first().value<QList<QUrl>>(),
              (QList<QUrl>{QUrl("ornivel://whats-new?from=desktop"), QUrl("Ornivel://other")}));

    // A start without links still reaches the running app, which then comes forward.
    ASSERT_TRUE(later.handOff({}));
    ASSERT_TRUE(runUntil([&] { return received.size() == 2; }));
    EXPECT_TRUE(received.last().first().value<QList<QUrl>>().isEmpty());
}

TEST(SingleInstance, AnOversizedMessageIsDroppedWhole)
{
    const QString name = uniqueName();
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);

    const QUrl huge(QStringLiteral("ornivel://whats-new?q=") + QString(int(SingleInstance::kMaximumMessageBytes), 'a'));
    SingleInstance(name).handOff({huge});
    SingleInstance(name).handOff({QUrl("ornivel://whats-new")});
    ASSERT_TRUE(runUntil([&] { return received.size() >= 1; }));
    spin(50);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{QUrl("ornivel://whats-new")});
}

TEST(SingleInstance, ASocketLeftBehindIsReplaced)
{
    TempDir dir;
    const QString path = dir.path("instance");
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance running(path);
    EXPECT_FALSE(running.handOff({}));
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);
    ASSERT_TRUE(SingleInstance(path).handOff({QUrl("ornivel://whats-new")}));
    EXPECT_TRUE(runUntil([&] { return received.size() == 1; }));
}
