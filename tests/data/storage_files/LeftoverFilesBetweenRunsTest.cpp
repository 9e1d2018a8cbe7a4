// The clean-up against real second processes: a run that is still going, and runs ended by a kill
// in the middle of a write.
#include "data/storage/DataFolderLock.h"
#include "tests/data/storage_files/StorageFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>

#include <functional>
#include <optional>

#include <csignal>
#include <sys/types.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The writer program beside the test, in the test's own folders (it inherits the environment).
class Writer {
public:
    explicit Writer(const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(ORNIVEL_WRITER_BINARY), QStringList{QCoreApplication::applicationName()} + arguments);
        m_process.waitForStarted();
    }
    ~Writer()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished();
    }

    // Waits for the line; false when the writer ended or the time ran out before it came.
    bool waitForLine(const QString& line, int timeoutMs = 30'000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_output.split(u'\n').contains(line)) {
            if (timer.elapsed() > timeoutMs) return false;
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) {
                m_output += QString::fromUtf8(m_process.readAll());
                return m_output.split(u'\n').contains(line);
            }
            m_output += QString::fromUtf8(m_process.readAll());
        }
        return true;
    }
    QString output() const { return m_output; }
    bool hasEnded() { return m_process.waitForFinished(0) || m_process.state() == QProcess::NotRunning; }

    void kill()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }
    // Ends a started run the way the test lets it: its input closes.
    void finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
        m_output += QString::fromUtf8(m_process.readAll());
    }

private:
    QProcess m_process;
    QString m_output;
};

void writeOld(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("picture");
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
}

// A start of the app in the test's folders, let finish its clean-up and then ended.
void startAndEnd()
{
    Writer start({"start"});
    ASSERT_TRUE(start.waitForLine("started")) << start.output().toStdString();
    start.finish();
}

// Runs the writer until found() names the file it is in the middle of writing, then kills it. True
// when the kill came while that file was there; false when the writer was done first.
bool killWhileWriting(const QStringList& arguments, const std::function<std::optional<QString>()>& found)
{
    Writer writer(arguments);
    QElapsedTimer sinceChecked;
    sinceChecked.start();
    for (;;) {
        if (const std::optional<QString> file = found()) {
            writer.kill();
            return QFileInfo::exists(*file);
        }
        if (sinceChecked.elapsed() > 5) {
            if (writer.hasEnded()) return false;
            sinceChecked.restart();
        }
    }
}

// The first entry in folder (or in any folder directly in it, with inFolders) that passes.
std::optional<QString> firstIn(const QString& folder, bool inFolders, const std::function<bool(const QString&)>& passes)
{
    QStringList folders{folder};
    if (inFolders)
        for (const QFileInfo& inner : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) folders << inner.filePath();
    for (const QString& each : folders)
        for (const QFileInfo& item : QDir(each).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            if (passes(item.fileName())) return item.filePath();
    return std::nullopt;
}

QString noisePicture(const QString& path, int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(picture.scanLine(y)), side);
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

} // namespace

TEST(LeftoverFilesBetweenRuns, NoStartRemovesWhatARunStillGoingUses)
{
    const QString data = freshDataFolder();
    const QString leftover = data + "/Documents/ResultImages/0F8C3A52-7D41-4E2B-9A6C-1B2D3E4F5A6B.png";
    const QString shown = data + "/Documents/ResultImages/6B5A4F3E-2D1B-4C6A-9B2E-4D7152A3C8F0.png";
    writeOld(leftover);

    Writer first({"start"});
    ASSERT_TRUE(first.waitForLine("started")) << first.output().toStdString();
    EXPECT_FALSE(QFileInfo::exists(leftover)) << "a start alone on the folder cleans up";
    // A result picture the first run shows.
    writeOld(shown);

    Writer second({"start"});
    ASSERT_TRUE(second.waitForLine("started")) << second.output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(shown));
    EXPECT_TRUE(second.output().contains("From Func removeLeftoverFiles(): another run of the app uses"))
        << second.output().toStdString();

    // The first run is killed; the second, which started without cleaning up, still uses the folder.
    first.kill();
    Writer third({"start"});
    ASSERT_TRUE(third.waitForLine("started")) << third.output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(shown));
    third.finish();
    second.finish();

    // Once no run is left, the next start cleans up.
    startAndEnd();
    EXPECT_FALSE(QFileInfo::exists(shown));
    EXPECT_TRUE(QFileInfo::exists(data + "/" + DataFolderLock::fileName())) << "the lock file stays for the next runs";
}

TEST(LeftoverFilesBetweenRuns, ABatchKilledWhilePackedLeavesNothingAfterTheNextStart)
{
    TempDir scratch;
    const QString picture = noisePicture(scratch.path("noise.bmp"), 1600);
    const QStringList pack = QStringList{"pack"} + QStringList(8, picture);
    struct Case {
        const char* when;
        std::function<std::optional<QString>(const QString& data)> found;
    } cases[] = {
        {"while the pictures are written",
         [](const QString& data) {
             return firstIn(data + "/Library", true, [](const QString& name) { return name.startsWith(u'.'); });
         }},
        {"while the archive is zipped",
         [](const QString& data) {
             return firstIn(data + "/Documents", false, [](const QString& name) { return !name.endsWith(".zip"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        QString data;
        bool killed = false;
        for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
            data = freshDataFolder();
            killed = killWhileWriting(pack, [&] { return c.found(data); });
        }
        ASSERT_TRUE(killed) << "the writer was never caught in the middle";
        ASSERT_FALSE(everythingUnder(data + "/Library").isEmpty());

        startAndEnd();

        EXPECT_EQ(everythingUnder(data + "/Library").join(", ").toStdString(), "");
        EXPECT_EQ(everythingUnder(data + "/Documents").join(", ").toStdString(), "");
    }
}

TEST(LeftoverFilesBetweenRuns, ASaveKilledHalfWayShowsNoPictureAndLeavesNothingAfterTheNextStart)
{
    const QString album = QDir(qEnvironmentVariable("XDG_PICTURES_DIR")).filePath("Ornivel");
    constexpr qsizetype bytes = qsizetype(96) << 20;
    bool killed = false;
    for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
        QDir(album).removeRecursively();
        killed = killWhileWriting({"save", "Ornivel", QString::number(bytes)}, [&] {
            return firstIn(album, false, [](const QString& name) { return name.startsWith(u'.'); });
        });
    }
    ASSERT_TRUE(killed) << "the save was never caught in the middle";

    // Whatever the album shows is a whole picture.
    for (const QFileInfo& visible : QDir(album).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        EXPECT_EQ(visible.size(), bytes) << visible.fileName().toStdString();

    startAndEnd();
    EXPECT_EQ(everythingUnder(album).join(", ").toStdString(), "");
}
