// Installs the build into a temporary prefix as a packager does, checks what the desktop and the
// software centres read of it, and starts the installed program with the source and build folders
// out of its reach.
#include "platform/defaults/DefaultsStore.h"
#include "tests/support/EventLoop.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <optional>

using namespace ornivel;

namespace {

const QString kBuildFolder = QStringLiteral(ORNIVEL_BUILD_DIR);
const QString kSourceFolder = QStringLiteral(ORNIVEL_SOURCE_DIR);

struct Finished {
    int code = -1;
    QString output;
};

Finished runToEnd(QStringList command, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.takeFirst(), command);
    Finished finished;
    if (!process.waitForFinished(120'000)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        finished.code = process.exitCode();
    }
    finished.output = QString::fromUtf8(process.readAll());
    return finished;
}

// The words that start a command in a mount namespace of its own in which the build and source
// folders are empty, so that nothing of them reaches it; none where the system allows no such
// namespace. A user namespace lets any user make one; root needs none.
QStringList outOfReachOfTheBuild()
{
    static const QStringList words = [] {
        const QStringList hiding{
            QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("for folder in \"$1\" \"$2\"; do if [ -d \"$folder\" ]; then "
                           "mount -t tmpfs out-of-reach \"$folder\" || exit 97; fi; done; shift 2; exec \"$@\""),
            QStringLiteral("sh"), kBuildFolder, kSourceFolder};
        const QList<QStringList> ways{{"unshare", "--user", "--map-root-user", "--mount"}, {"unshare", "--mount"}};
        for (const QStringList& way : ways) {
            const QStringList probe{QStringLiteral("test"), QStringLiteral("!"), QStringLiteral("-e"),
                                    kBuildFolder + QStringLiteral("/CMakeCache.txt")};
            if (runToEnd(way + hiding + probe).code == 0) return way + hiding;
        }
        return QStringList();
    }();
    return words;
}

// The files of the process that are mapped into it (its program and libraries), by their paths.
QStringList mappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf(" /");
        if (slash < 0) continue;
        const QString file = QString::fromUtf8(line.mid(slash + 1));
        if (!files.contains(file)) files << file;
    }
    return files;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const Finished install = runToEnd({QStringLiteral(ORNIVEL_CMAKE_COMMAND), QStringLiteral("--install"), kBuildFolder,
                                           QStringLiteral("--prefix"), prefix()});
        ASSERT_EQ(install.code, 0) << install.output.toStdString();
        ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("runtime"))));
        ASSERT_TRUE(QFile::setPermissions(home(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        hidden = outOfReachOfTheBuild();
        if (hidden.isEmpty())
            std::cout << "[ NOTE     ] no mount namespace here: the installed program runs with the build folder in "
                         "place, and only what it maps is checked\n";
    }

    // A packager's layout: the prefix /usr under a root folder of its own.
    QString root() const { return dir.path(QStringLiteral("root")); }
    QString prefix() const { return root() + QStringLiteral("/usr"); }
    QString installed(const QString& relative) const { return prefix() + u'/' + relative; }
    QString home(const QString& relative) const { return dir.path(QStringLiteral("home/") + relative); }

    // A first start's environment: a home of its own, nothing pointing into the build.
    QProcessEnvironment firstStart() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"ORNIVEL_SETTINGS", "ORNIVEL_MODULE_DIR", "ORNIVEL_FACE_CASCADE", "LD_LIBRARY_PATH"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("ORNIVEL_TESTING"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), home(QString()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home(QStringLiteral("runtime")));
        return environment;
    }

    QStringList installedProgram(const QStringList& arguments) const
    {
        return hidden + QStringList{installed(QStringLiteral("bin/ornivel"))} + arguments;
    }

    // The splash screen's first frame has been painted: it then stores that the first load is over.
    bool firstFramePainted() const
    {
        return DefaultsStore(home(QStringLiteral("config/ornivel/defaults.json"))).boolValue("isFirstLoad") == false;
    }

    // Starts the installed program and waits until done(mapped files) holds; the mapped files then.
    QStringList runUntil(const QProcessEnvironment& environment, const QStringList& arguments,
                         const std::function<bool(const QStringList&)>& done, QString* console)
    {
        QStringList command = installedProgram(arguments);
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(command.takeFirst(), command);
        QStringList mapped;
        test::runUntil([&] {
            if (app.state() == QProcess::NotRunning) return true;
            mapped = mappedFiles(app.processId());
            return done(mapped);
        }, 120'000);
        const bool running = app.state() == QProcess::Running;
        app.terminate();
        EXPECT_TRUE(app.waitForFinished(30'000)) << "the program did not end when asked to";
        *console = QString::fromUtf8(app.readAll());
        EXPECT_TRUE(running) << "the program ended early:\n" << console->toStdString();
        return mapped;
    }

    static bool anyUnder(const QStringList& files, const QString& folder)
    {
        return std::any_of(files.begin(), files.end(), [&](const QString& file) { return file.startsWith(folder + u'/'); });
    }

    test::TempDir dir;
    QStringList hidden;
};

TEST_F(InstallTest, LaysOutWhatTheDesktopAndSoftwareCentresRead)
{
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/ornivel"))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/ornivel.svg"))));

    // The modules load from where the program looks for them, and offer what it asks of them.
    const QString modules = installed(QStringLiteral(ORNIVEL_INSTALL_MODULEDIR));
    for (const auto& [name, symbol] : {std::pair{"ornivel_media_playback", "ornivel_make_media_playback"},
                                       std::pair{"ornivel_vision_haar", "ornivel_make_haar_cascade"},
                                       std::pair{"ornivel_archive_minizip", "ornivel_minizip_functions"},
                                       std::pair{"ornivel_api_html", "ornivel_html_parser_functions"},
                                       std::pair{"ornivel_objectstore_sqlite", "ornivel_sqlite_functions"}}) {
        QLibrary module(modules + u'/' + QString::fromLatin1(name));
        EXPECT_TRUE(module.load()) << module.errorString().toStdString();
        EXPECT_NE(module.resolve(symbol), nullptr) << name;
    }

    const QString entry = installed(QStringLiteral("share/applications/ornivel.desktop"));
    const Finished desktop = runToEnd({QStringLiteral("desktop-file-validate"), entry});
    EXPECT_EQ(desktop.code, 0) << desktop.output.toStdString();
    EXPECT_EQ(desktop.output.trimmed(), QString()) << "hints of desktop-file-validate";
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=ornivel %u")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=x-scheme-handler/ornivel;")));

    // The metadata, and that what it names is in the tree: the desktop entry it launches, the icon.
    const Finished metadata = runToEnd({QStringLiteral("appstreamcli"), QStringLiteral("validate-tree"),
                                        QStringLiteral("--no-net"), root()});
    EXPECT_EQ(metadata.code, 0) << metadata.output.toStdString();
    QFile record(installed(QStringLiteral("share/metainfo/app.ornivel.Ornivel.metainfo.xml")));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&record);
    QString newest;
    while (!xml.atEnd() && newest.isEmpty())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"release")
            newest = xml.attributes().value(QStringLiteral("version")).toString();
    EXPECT_EQ(newest, QStringLiteral(ORNIVEL_VERSION_TEXT)) << "the newest release is this version";
}

TEST_F(InstallTest, InstalledProgramStartsToItsFirstWindowWithoutTheBuild)
{
    const Finished version = runToEnd(installedProgram({QStringLiteral("--version")}), firstStart());
    EXPECT_EQ(version.code, 0) << version.output.toStdString();
    EXPECT_EQ(version.output.trimmed(), QStringLiteral("ornivel " ORNIVEL_VERSION_TEXT));

    // A first start against the stand-in goes on from the splash screen to the walkthrough, whose
    // video loads the playback module.
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    server.setRemoteConfig(test::bundledRemoteConfig());
    const QString settings = home(QStringLiteral("settings.json"));
    ASSERT_TRUE(test::writeStandinSettings(server, settings));
    QProcessEnvironment environment = firstStart();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString playback = QDir::cleanPath(installed(QStringLiteral(ORNIVEL_INSTALL_MODULEDIR "/libornivel_media_playback.so")));
    QString console;
    const QStringList mapped = runUntil(environment, {QStringLiteral("--settings"), settings, QStringLiteral("--quit-after"), QStringLiteral("300")},
                                        [&](const QStringList& files) { return firstFramePainted() && files.contains(playback); },
                                        &console);
    EXPECT_TRUE(firstFramePainted()) << console.toStdString();
    EXPECT_TRUE(mapped.contains(playback)) << mapped.join(u'\n').toStdString() << "\n" << console.toStdString();
    EXPECT_FALSE(anyUnder(mapped, kBuildFolder)) << mapped.join(u'\n').toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("is not available"))) << console.toStdString();
}

// What is installed does not depend on where it was built: no installed file names the build
// folder (debug information aside, which a packager splits off), and the program looks for its
// modules only relative to where it is installed.
TEST_F(InstallTest, NoInstalledFileNamesTheBuildFolder)
{
#if defined(__SANITIZE_ADDRESS__)
#define ORNIVEL_INSTALL_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORNIVEL_INSTALL_TEST_SANITIZED 1
#endif
#endif
#ifdef ORNIVEL_INSTALL_TEST_SANITIZED
    // The sanitizer's own records name every source file, which lie in the build folder too: what
    // is looked for there is the build's module folder.
    const QString folder = QStringLiteral(ORNIVEL_BUILD_MODULE_DIR);
#else
    const QString folder = kBuildFolder;
#endif
    // As text of one byte a character, and as a Qt string literal keeps it, two bytes a character.
    const QByteArray build = folder.toUtf8();
    const QByteArray wideBuild(reinterpret_cast<const char*>(folder.utf16()), folder.size() * 2);
    int files = 0;
    QDirIterator walk(root(), QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (bytes.startsWith("\x7f" "ELF")) {
            const QString stripped = dir.path(QStringLiteral("stripped"));
            const Finished strip = runToEnd({QStringLiteral(ORNIVEL_OBJCOPY), QStringLiteral("--strip-debug"), path, stripped});
            ASSERT_EQ(strip.code, 0) << strip.output.toStdString();
            QFile strippedFile(stripped);
            ASSERT_TRUE(strippedFile.open(QIODevice::ReadOnly));
            bytes = strippedFile.readAll();
        }
        ++files;
        EXPECT_FALSE(bytes.contains(build) || bytes.contains(wideBuild)) << "holds " << folder.toStdString();
    }
    EXPECT_GE(files, 3) << "the program and its modules are installed";
}

// On a Wayland desktop the window is a Wayland client of its own, not one through XWayland.
TEST_F(InstallTest, OpensANativeWaylandWindowUnderACompositor)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) GTEST_SKIP() << "no Wayland compositor (weston) on this system";
    const QString socket = QStringLiteral("ornivel-test-wayland");
    QProcess compositor;
    compositor.setProcessEnvironment(firstStart());
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                              QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    const bool listening = test::runUntil([&] {
        return compositor.state() == QProcess::NotRunning || QFileInfo::exists(home(QStringLiteral("runtime/")) + socket);
    }, 20'000) && compositor.state() == QProcess::Running;
    if (!listening) {
        compositor.kill();
        compositor.waitForFinished();
        GTEST_SKIP() << "the compositor did not start:\n" << compositor.readAll().toStdString();
    }

    QProcessEnvironment environment = firstStart();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY"}) environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    const auto waylandClient = [](const QStringList& files) {
        return std::any_of(files.begin(), files.end(), [](const QString& file) { return file.contains(u"libQt6WaylandClient.so"); });
    };
    QString console;
    const QStringList mapped = runUntil(environment, {QStringLiteral("--quit-after"), QStringLiteral("300")},
                                        [&](const QStringList& files) { return firstFramePainted() && waylandClient(files); },
                                        &console);
    compositor.terminate();
    compositor.waitForFinished(10'000);
    EXPECT_TRUE(firstFramePainted()) << console.toStdString();
    EXPECT_TRUE(waylandClient(mapped)) << mapped.join(u'\n').toStdString() << "\n" << console.toStdString();
}

} // namespace
