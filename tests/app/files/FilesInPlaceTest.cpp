// Starts the real program with something other than its own file in the place of each file it
// opens from its folders: a FIFO, a link to /dev/zero, a folder, or a file past the size the
// program reads. It must start as usual, stay small, and leave a regular file (or room for one)
// where the next write goes. What the desktop placed (its user-dirs.dirs, read for the Pictures
// folder) is not the program's: it is left where it is.
#include "tests/support/EventLoop.h"
#include "tests/support/HomeEnvironment.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/SdkLogReader.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

using namespace ornivel;

namespace {

enum class Kind { Fifo, LinkToZero, Folder, PastCap };

struct PlacedFile {
    const char* name;
    const char* path;    // under the home
    qint64 cap;          // the most the program reads of it; 0: no cap of its own
    bool writtenAtStart; // whether a start writes it, so a regular file must stand there after
    bool ours = true;    // the program's own file, set aside when it cannot serve
    const char* beside = nullptr; // a file beside it that a start writes, waited for in its place
};

const PlacedFile kFiles[] = {
    {"RemoteConfig", "data/ornivel/remote-config.json", 16 * 1024 * 1024 + 64 * 1024, true},
    {"Defaults", "config/ornivel/defaults.json", 8 << 20, false},
    {"WindowSize", "config/ornivel/window.json", 8 << 20, false},
    {"Database", "data/ornivel/Documents/default.db", 0, true},
    // SQLite looks for it at every start, before the write-ahead log is on.
    {"DatabaseJournal", "data/ornivel/Documents/default.db-journal", 0, false, true, "data/ornivel/Documents/default.db"},
    {"SdkLog", "data/ornivel/sdk-log.jsonl", 0, true},
    {"Lock", "data/ornivel/ornivel.lock", 0, true},
    {"DesktopUserDirs", "config/user-dirs.dirs", 64 * 1024, false, false},
};

struct Case {
    PlacedFile file;
    Kind kind;
};

std::string kindName(Kind kind)
{
    switch (kind) {
    case Kind::Fifo: return "Fifo";
    case Kind::LinkToZero: return "LinkToDevZero";
    case Kind::Folder: return "Folder";
    case Kind::PastCap: return "PastItsCap";
    }
    return {};
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const PlacedFile& file : kFiles)
        for (Kind kind : {Kind::Fifo, Kind::LinkToZero, Kind::Folder, Kind::PastCap})
            if (kind != Kind::PastCap || file.cap > 0) all.push_back({file, kind});
    return all;
}

bool place(const QString& path, Kind kind, qint64 cap)
{
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::LinkToZero: return ::symlink("/dev/zero", native.constData()) == 0;
    case Kind::Folder: return QDir().mkpath(path + "/inside");
    case Kind::PastCap: {
        // Sparse: its size is past the cap without taking the disk.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("{") == 1 && file.resize(cap + 1);
    }
    }
    return false;
}

bool isRegular(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isTaken(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.file.name << " as " << kindName(c.kind);
}

class FilesInPlace : public ::testing::TestWithParam<Case> {};

TEST_P(FilesInPlace, TheProgramStartsStaysSmallAndWritesARegularFileInItsPlace)
{
    const Case c = GetParam();
    test::TempDir home;
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    const QString settingsPath = home.path("settings.json");
    {
        QFile settings(settingsPath);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral(R"({"generationApiBaseURL": "%1", "feedbackBaseURL": "%2",
            "generationApiToken": "standin-token", "remoteConfigURL": "%3", "assetHost": "%4"})")
                           .arg(server.generationBaseUrl(), server.feedbackBaseUrl(), server.remoteConfigUrl(),
                                server.assetsBaseUrl())
                           .toUtf8());
    }
    const QString path = home.path(QString::fromLatin1(c.file.path));
    ASSERT_TRUE(place(path, c.kind, c.file.cap));

    QProcessEnvironment environment = test::homeEnvironment(home.path());
    // The Pictures folder is then looked up as on a desktop.
    environment.remove("XDG_PICTURES_DIR");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ORNIVEL_TESTING", "1");
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(ORNIVEL_APP_BINARY), {"--settings", settingsPath, "--quit-after", "120"});
    ASSERT_TRUE(app.waitForStarted());

    // Started: the launch recorded that the ads are ready and, where a start writes the file, a
    // regular one stands in its place. The log is read only once it is a file: a FIFO would hold
    // the reader too.
    const QString logPath = home.path("data/ornivel/sdk-log.jsonl");
    qint64 peak = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    const bool started = test::runUntil([&] {
        if (app.state() != QProcess::Running) return true;
        peak = std::max(peak, test::processStatusKiB("VmHWM:", app.processId()));
        if (!isRegular(logPath) || !SdkLogReader(logPath).events().contains("ads.initializationComplete")) return false;
        if (c.file.beside) return isRegular(home.path(QString::fromLatin1(c.file.beside)));
        return !c.file.writtenAtStart || isRegular(path);
    }, 60'000);
    const bool running = app.state() == QProcess::Running;
    peak = std::max(peak, test::processStatusKiB("VmHWM:", app.processId()));
    app.terminate();
    if (!app.waitForFinished(20'000)) app.kill();
    const QString console = QString::fromUtf8(app.readAll());

    ASSERT_TRUE(started && running) << "not started after " << elapsed.elapsed() << " ms\n" << console.toStdString();
    EXPECT_LT(peak, 400 * 1024) << "peak memory in KiB";
    if (!c.file.ours) {
        EXPECT_TRUE(isTaken(path)) << "the desktop's file was moved";
        return;
    }
    // What stood there is set aside, whatever the program wrote since.
    EXPECT_TRUE(!isTaken(path) || isRegular(path)) << "something other than a regular file is still in place";
    const QFileInfo placed(path);
    EXPECT_FALSE(QDir(placed.path()).entryList({placed.fileName() + ".corrupt-*"}, QDir::AllEntries | QDir::System | QDir::Hidden).isEmpty())
        << "nothing set aside\n" << console.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FilesInPlace, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.file.name) + "_" + kindName(info.param.kind);
});

} // namespace
