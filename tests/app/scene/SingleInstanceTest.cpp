/*
 * Checks, over real local sockets, that a second start of the app passes its links to the one
 * already running. The running side listens and emits linksReceived; the later side calls handOff,
 * which fails when nobody answers under the name. claim joins the two by either taking the name or
 * handing the links off, and a run that took the name delivers nothing until it calls answer.
 * Signals come through the event loop, so the tests turn it with runUntil before they look. Some
 * tests build the other side by hand, with a forked process, a held lock or bare sockets.
 */
#include "app/scene/SingleInstance.h"
#include "tests/support/ChildExit.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A fresh id for each call keeps a test away from a running app and from other tests; the Id128
// form is 32 hex digits without braces or dashes.
QString uniqueName()
{
    return QStringLiteral("ornivel-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
}

} // namespace

TEST(SingleInstance, ALaterStartHandsItsLinksToTheRunningOne)
{
    const QString name = uniqueName();
    // Both objects are alike when made; which one runs and which one comes later is settled by who
    // calls listen.
    SingleInstance running(name);
    SingleInstance later(name);
    EXPECT_FALSE(running.handOff({QUrl("ornivel://whats-new")})); // nobody answers yet
    ASSERT_TRUE(running.listen());

    QSignalSpy received(&running, &SingleInstance::linksReceived);
    ASSERT_TRUE(later.handOff({QUrl("ornivel://whats-new?from=desktop"), QUrl("Ornivel://other")}));
    // Sender and receiver share this thread, so a successful handOff alone doesn't mean that the
    // signal is out; the loop has to turn first.
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first().first().value<QList<QUrl>>(),
              (QList<QUrl>{QUrl("ornivel://whats-new?from=desktop"), QUrl("Ornivel://other")}));

    // A start without links still reaches the running app, which then comes forward.
    ASSERT_TRUE(later.handOff({}));
    ASSERT_TRUE(runUntil([&] { return received.size() == 2; }));
    // The signal comes with an empty list, which sets a start without links apart from no start at
    // all.
    EXPECT_TRUE(received.last().first().value<QList<QUrl>>().isEmpty());
}

TEST(SingleInstance, AnOversizedMessageIsDroppedWhole)
{
    const QString name = uniqueName();
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);

    const QUrl huge(QStringLiteral("ornivel://whats-new?q=") + QString(int(SingleInstance::kMaximumMessageBytes), 'a'));
    // What the sender is told is left unchecked; the point is that the receiver emits nothing for
    // this message and still serves the next one.
    SingleInstance(name).handOff({huge});
    SingleInstance(name).handOff({QUrl("ornivel://whats-new")});
    // Both were let in, in order, before the second was read; done once their sockets are gone.
    ASSERT_TRUE(runUntil([&] { return received.size() >= 1 && running.findChildren<QLocalSocket*>().isEmpty(); }));
    // A single signal shows that the large message was neither cut to size nor passed on in part.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{QUrl("ornivel://whats-new")});
}

TEST(SingleInstance, ASocketLeftBehindIsReplaced)
{
    TempDir dir;
    const QString path = dir.path("instance");
    {
        // A plain file plays the socket of an ended app: nobody listens there, yet the path is
        // taken, and binding a socket to an existing path fails.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance running(path);
    // The file alone must not pass for a running app, or this start would give its links to
    // nobody.
    EXPECT_FALSE(running.handOff({}));
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);
    ASSERT_TRUE(SingleInstance(path).handOff({QUrl("ornivel://whats-new")}));
    EXPECT_TRUE(runUntil([&] { return received.size() == 1; }));
}

namespace {

// Restores an environment variable when the test ends.
struct EnvironmentScope {
    // Whether the variable was set is kept apart from its value, because an unset variable and an
    // empty one both read as an empty byte array. The name is kept as a pointer, so it must
    // outlive the scope; the callers pass literals.
    explicit EnvironmentScope(const char* name) : name(name), had(qEnvironmentVariableIsSet(name)), value(qgetenv(name)) {}
    ~EnvironmentScope() { had ? qputenv(name, value) : qunsetenv(name); }
    const char* name;
    bool had;
    QByteArray value;
};

// lstat doesn't follow a symbolic link, so a link to a folder fails the directory test. The mask
// 077 takes the bits of group and others: 0700 leaves 0 and passes, 0750 leaves 050 and fails.
bool isPrivateToThisUser(const QString& folder)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

} // namespace

TEST(SingleInstance, WithoutARuntimeFolderTheSocketLivesInAFolderOnlyThisUserOwns)
{
    EnvironmentScope runtime("XDG_RUNTIME_DIR");
    EnvironmentScope temporary("TMPDIR");
    TempDir tmp;
    // The two scopes above have already saved the old values, and the temporary folder was made
    // before TMPDIR is pointed at it.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Another user took the runtime folder Qt would fall back to.
    if (::getuid() == 0) {
        ASSERT_TRUE(QDir().mkpath(tmp.path("runtime-root")));
        // Only root can give a folder to another user, so this obstacle is set up just for root,
        // whose fallback folder carries the name root.
        ASSERT_EQ(::chown(QFile::encodeName(tmp.path("runtime-root")).constData(), 65534, 65534), 0);
    }

    const QString name = SingleInstance::defaultServerName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(name)) << name.toStdString();
    // The check is on the folder that holds the socket, not on the socket itself.
    EXPECT_TRUE(isPrivateToThisUser(QFileInfo(name).path())) << name.toStdString();

    // The chosen path must also work: a server listens on it and a second object reaches it by the
    // same name.
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);
    ASSERT_TRUE(SingleInstance(name).handOff({QUrl("ornivel://whats-new")}));
    EXPECT_TRUE(runUntil([&] { return received.size() == 1; }));
}

TEST(SingleInstance, LinksAreNeverHandedToASocketOfAnotherUser)
{
    if (::getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    TempDir dir;
    // The child gives up root before it binds, so the folder has to be writable for others.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.path("instance");
    // The first pipe tells the parent that the child is listening, the second brings back the
    // number of bytes. Both are made before the fork so that the two processes share them.
    int ready[2], report[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The group is changed before the user, because a process that is no longer root may not
    // change its group.
    if (child == 0) {
        // Another user's process listening under the name; it reports how many bytes reached it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) endChild(1);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        // The path has to fit into sun_path together with its closing zero, which the zeroed
        // address provides.
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0)
            endChild(2);
        ::chmod(native.constData(), 0777);
        (void)!::write(ready[1], "r", 1);
        pollfd waiting{listener, POLLIN, 0};
        long total = 0;
        // The waits are bounded, so a child nobody connects to still reports, with a total of 0.
        if (::poll(&waiting, 1, 10'000) == 1) {
            const int connection = ::accept(listener, nullptr, nullptr);
            char buffer[4096];
            pollfd incoming{connection, POLLIN, 0};
            while (::poll(&incoming, 1, 3000) == 1) {
                const ssize_t n = ::read(connection, buffer, sizeof buffer);
                // Zero means that the other side closed the connection, a negative number that
                // reading failed; either ends the count.
                if (n <= 0) break;
                total += n;
            }
        }
        (void)!::write(report[1], &total, sizeof total);
        // The child must end here, or it would run on into the parent's half of the test.
        endChild(0);
    }
    char r = 0;
    // Blocks until the child listens, so that the refusal below can't come merely from nobody
    // being there.
    ASSERT_EQ(::read(ready[0], &r, 1), 1);

    EXPECT_FALSE(SingleInstance(path).handOff({QUrl("ornivel://whats-new?secret=1")}));

    long received = -1;
    ASSERT_EQ(::read(report[0], &received, sizeof received), ssize_t(sizeof received));
    int status = 0;
    ::waitpid(child, &status, 0);
    // Connecting may be allowed, but not one byte of the link may arrive.
    EXPECT_EQ(received, 0);
    for (int fd : {ready[0], ready[1], report[0], report[1]}) ::close(fd);
}

TEST(SingleInstance, IdleConnectionsAreDroppedAndTheirNumberIsBounded)
{
    const QString name = uniqueName();
    SingleInstance running(name);
    // A short limit, set before listening, lets the test see idle connections end within its own
    // wait.
    running.setIdleTimeout(300);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);

    // The clients are kept alive here, since destroying one would close it from this side and
    // prove nothing about the running app.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 3 * SingleInstance::kMaximumConnections; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(name);
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    // Every one is closed by the running app: at once past the bound, the rest once idle too long.
    ASSERT_TRUE(runUntil([&] {
        return std::all_of(idle.begin(), idle.end(),
                           [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
    }, 20'000));
    // Not even an empty list may be emitted, as that would look like a start without links.
    EXPECT_EQ(received.size(), 0);

    // The closed connections must have given their places back, so a real start gets through
    // again.
    ASSERT_TRUE(SingleInstance(name).handOff({QUrl("ornivel://whats-new")}));
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
}

// The run that takes the name answers later starts only once its scene is there: what they sent
// meanwhile waits, and comes whole when it answers.
TEST(SingleInstance, LinksSentBeforeTheRunAnswersWaitForIt)
{
    const QString name = uniqueName();
    SingleInstance running(name);
    // With nobody under the name, claim takes it, and others can hand over from here on although
    // answer hasn't been called.
    ASSERT_EQ(running.claim({}), SingleInstance::Claim::taken);
    QSignalSpy received(&running, &SingleInstance::linksReceived);
    ASSERT_EQ(SingleInstance(name).claim({QUrl("ornivel://whats-new")}), SingleInstance::Claim::handedOff);
    // Turning the loop gives a delivery that comes too early its chance to show.
    runPending();
    EXPECT_EQ(received.size(), 0) << "handed on before the run answers";
    running.answer();
    ASSERT_TRUE(runUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{QUrl("ornivel://whats-new")});
}

// A start that comes while another decides waits for it and then gives it its links, though a
// socket an ended app left is in the name's place: it never takes that socket's place itself.
TEST(SingleInstance, AStartWaitsForTheOneDecidingAndHandsItsLinksToIt)
{
    TempDir dir;
    const QString name = dir.path("instance");
    // This has to be the lock file that claim itself opens beside the socket, or neither the lock
    // nor the watch below would touch the later start.
    const QByteArray lock = QFile::encodeName(name + ".lock");
    {
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    // This test is the start that decides first.
    const int held = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    // An flock belongs to the open file, not to the process, so the later start has to wait even
    // though it runs in a thread of this same test.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is added after the test's own open, so an open event can come only from someone
    // else. Reading it doesn't block and simply fails while there is none.
    ASSERT_GE(::inotify_add_watch(watch, lock.constData(), IN_OPEN), 0);

    std::atomic<int> claimed{-1};
    // claim blocks while the lock is held, so it needs a thread of its own; -1 stands for no
    // decision yet.
    std::thread later([&] { claimed = int(SingleInstance(name).claim({QUrl("ornivel://whats-new")})); });
    bool waiting = false;
    ASSERT_TRUE(runUntil([&] {
        char events[4096];
        // Reading uses the event up, so the result is remembered. The wait also ends if the start
        // decides early, which the next check then reports.
        waiting = waiting || ::read(watch, events, sizeof events) > 0;
        return waiting || claimed >= 0;
    }));
    EXPECT_EQ(claimed, -1) << "a start decided while another was deciding";

    // Takes the name as a deciding start does, then lets go of the lock as it does.
    QLocalServer running;
    // The order matters: the left file goes and the new listener is up while the lock is still
    // held, so the waiting start finds someone answering when it wakes.
    ASSERT_TRUE(QLocalServer::removeServer(name));
    ASSERT_TRUE(running.listen(name));
    ::unlink(lock.constData());
    ::close(held);
    // join doesn't turn this thread's loop, so the hand-off has to finish before the connection is
    // picked up here.
    later.join();
    ::close(watch);
    ASSERT_EQ(claimed, int(SingleInstance::Claim::handedOff)) << "the waiting start took the name of the one that decided";
    EXPECT_TRUE(running.isListening());
    ASSERT_TRUE(runUntil([&] { return running.hasPendingConnections(); }));
    QLocalSocket* socket = running.nextPendingConnection();
    // A sender that wrote and left at once counts too, since its bytes can still be read after it
    // is gone.
    ASSERT_TRUE(runUntil([&] { return socket->state() == QLocalSocket::UnconnectedState || socket->bytesAvailable() > 0; }));
    EXPECT_EQ(socket->readAll().trimmed(), QByteArray("ornivel://whats-new"));
}
