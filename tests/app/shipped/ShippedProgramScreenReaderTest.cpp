// The program as it ships (the executable loading its module, not the kit linked into a test) read
// over AT-SPI: its controls read through the kit's interfaces, which the module links only because
// the kit asks the linker for them. Without them its tabs and cells read as unnamed fillers.
#include "tests/support/EventLoop.h"
#include "tests/support/HomeEnvironment.h"
#include "tests/support/ScreenReaderChecks.h"
#include "tests/support/ScreenReaderTree.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

#include <csignal>
#include <iostream>
#include <sys/prctl.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Long enough for a first start under the sanitizers on a loaded machine.
constexpr int kHomeMs = 150'000;
// A focusable object with no name is a control a screen reader can only call by its role; the
// home has none (each screen's names are held by the screen-reader tests), the program without the
// kit's interfaces a score of them.
constexpr int kMostUnnamed = 0;

// A returning user's defaults: past the introductions and the consent form, straight to the home.
constexpr char kReturningUser[] = R"({"version": 1, "values": {
 "hasViewedOnboarding": {"type": "boolean", "value": true},
 "hasClosedPromptHistoryOnboarding": {"type": "boolean", "value": true},
 "isFirstLoad": {"type": "boolean", "value": false},
 "sdkConsent": {"type": "map", "value": {"choice": {"type": "text", "value": "declined"},
   "status": {"type": "text", "value": "obtained"}, "time": {"type": "text", "value": "2026-01-01T00:00:00.000Z"}}}
}})";

const AccessibleObject* findObject(const ScreenReaderTree& tree, const QString& role, const QString& name)
{
    for (const AccessibleObject& object : tree.objects())
        if (object.role == role && object.name == name) return &object;
    return nullptr;
}

// The home is on show: its prompt field, which Qt's own interfaces read as well as the kit's.
bool showsHome(const ScreenReaderTree& tree)
{
    const AccessibleObject* prompt = findObject(tree, QStringLiteral("text"), QStringLiteral("Prompt"));
    return prompt && prompt->has(QStringLiteral("editable"));
}

class ShippedProgramScreenReader : public ::testing::Test {
protected:
    // The program started on a home of its own: a returning user's, or a first start's.
    void start(bool returning = true)
    {
        ASSERT_TRUE(dir.isValid());
        const QString home = dir.path(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/runtime")));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/config/ornivel")));
        if (returning) {
            QFile defaults(home + QStringLiteral("/config/ornivel/defaults.json"));
            ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
            defaults.write(kReturningUser);
            defaults.close();
        }

        ASSERT_TRUE(server.start());
        server.setRemoteConfig(bundledRemoteConfig());
        server.setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
        ASSERT_TRUE(writeStandinSettings(server, dir.path(QStringLiteral("settings.json"))));

        // The display, the session bus and the accessibility bus are this process's (the test's
        // main starts them), and the program reads itself out on them as a desktop's would.
        QProcessEnvironment environment = homeEnvironment(home);
        for (const char* name : {"ORNIVEL_MODULE_DIR", "LD_LIBRARY_PATH"}) environment.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(dir.path(QStringLiteral("program.log")));
        // A test that crashes leaves no program behind.
        program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        program.start(QStringLiteral(ORNIVEL_APP_BINARY), {QStringLiteral("--settings"), dir.path(QStringLiteral("settings.json"))});
        ASSERT_TRUE(program.waitForStarted(30'000)) << program.errorString().toStdString();
    }

    void TearDown() override
    {
        if (program.state() == QProcess::NotRunning) return;
        program.terminate();
        if (!program.waitForFinished(10'000)) {
            program.kill();
            program.waitForFinished(10'000);
        }
    }

    QString log() const
    {
        QFile file(dir.path(QStringLiteral("program.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
    }

    // What the screen reader reads once the condition holds of it (the home on show); what it
    // read last when it never does.
    ScreenReaderTree readUntil(const std::function<bool(const ScreenReaderTree&)>& shows = showsHome)
    {
        ScreenReaderTree tree;
        runUntil([&] {
            if (program.state() == QProcess::NotRunning) return true;
            tree = ScreenReaderTree::readProcess(program.processId());
            return tree.isValid() && shows(tree);
        }, kHomeMs);
        return tree;
    }

    TempDir dir;
    standin::StandinServer server;
    QProcess program;
};

} // namespace

TEST_F(ShippedProgramScreenReader, ItsControlsReadThroughTheKitsInterfaces)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const ScreenReaderTree tree = readUntil();
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended:\n" << log().toStdString();
    ASSERT_TRUE(tree.isValid() && showsHome(tree)) << "no home read: " << tree.error().toStdString() << "\n"
                                                   << tree.dump().toStdString() << "\nthe program said:\n" << log().toStdString();

    // The tab bar's items: tabs a screen reader can name, the home's selected.
    struct Tab {
        const char* name;
        bool selected;
    };
    for (const Tab& tab : {Tab{"Home", true}, Tab{"Tools", false}}) {
        SCOPED_TRACE(tab.name);
        const AccessibleObject* read = findObject(tree, QStringLiteral("page tab"), QString::fromLatin1(tab.name));
        if (!read) {
            ADD_FAILURE() << "no page tab of that name";
            continue;
        }
        EXPECT_TRUE(read->has(QStringLiteral("focusable"))) << read->describe().toStdString();
        EXPECT_EQ(read->has(QStringLiteral("selected")), tab.selected) << read->describe().toStdString();
        EXPECT_TRUE(read->actions.contains(QStringLiteral("Press"))) << read->describe().toStdString();
    }

    QStringList unnamed;
    for (const AccessibleObject& object : tree.objects())
        if (object.has(QStringLiteral("focusable")) && object.name.isEmpty()) unnamed << object.describe();
    EXPECT_LE(unnamed.size(), kMostUnnamed) << "focusable with no name:\n" << unnamed.join(u'\n').toStdString();
    if (HasFailure()) std::cerr << "What the screen reader read:\n" << tree.dump().toStdString();
}

// What the home and the first start's onboarding say as the program ships: the home's strips read
// in the order they are drawn, its pictures are told of and each of its texts belongs to its control
// or names its screen, none loose on it; the onboarding dialog is named by its heading, not by the
// window's title.
struct ShippedScreen {
    const char* what;
    bool returning;
    bool (*shows)(const ScreenReaderTree&);
};

void PrintTo(const ShippedScreen& screen, std::ostream* out)
{
    *out << screen.what;
}

// As soon as it shows, while its texts fade in: what a screen reader reads first and keeps.
bool showsOnboarding(const ScreenReaderTree& tree)
{
    for (const AccessibleObject& object : tree.objects())
        if (object.role == QLatin1String("dialog")) return true;
    return false;
}

class ShippedScreenReads : public ShippedProgramScreenReader, public ::testing::WithParamInterface<ShippedScreen> {};

TEST_P(ShippedScreenReads, InDrawnOrderWithItsPicturesAndDialogsNamed)
{
    ASSERT_NO_FATAL_FAILURE(start(GetParam().returning));
    const ScreenReaderTree tree = readUntil(GetParam().shows);
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended:\n" << log().toStdString();
    ASSERT_TRUE(tree.isValid() && GetParam().shows(tree)) << tree.error().toStdString() << "\n" << tree.dump().toStdString();
    QStringList problems = ScreenReaderChecks::readingOrder(tree);
    problems += ScreenReaderChecks::picturesUntold(tree);
    problems += ScreenReaderChecks::dialogsNamedAsTheWindow(tree);
    problems += ScreenReaderChecks::looseTexts(tree);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString() << "\n\nas read:\n" << tree.dump().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedScreenReads,
                         ::testing::Values(ShippedScreen{"home", true, &showsHome}, ShippedScreen{"onboarding", false, &showsOnboarding}),
                         [](const auto& info) { return std::string(info.param.what); });
