/*
 * Runs the program named by ORNIVEL_STANDIN_PROGRAM as a child process and judges it from outside:
 * by its output, its HTTP replies, the file it records to and its exit code. start() launches it
 * and returns its first output line, which the first test uses as the base of its request URLs.
 * That test then reads the recorded requests back through jsonLines. The second test expects bad
 * arguments to make the program end by itself, and TearDown kills a child that a failed assertion
 * left running.
 */
#include "tests/tools/standin/HttpProbe.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using ornivel::test::HttpProbe;
using ornivel::test::runUntil;

namespace {

class StandinProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Starts the program and reads the base URL from its first line of output.
    QString start(const QStringList& arguments)
    {
        process.start(QStringLiteral(ORNIVEL_STANDIN_PROGRAM), arguments);
        // Waiting also ends when the process stops, so a program that fails at once does not use
        // up the whole timeout. The line read is then empty, and the caller's check of the URL
        // prefix fails.
        if (!runUntil([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; }, 15000))
            return {};
        return QString::fromUtf8(process.readLine()).trimmed();
    }

    QTemporaryDir dir;
    QProcess process;
    HttpProbe http;
};

// A file that cannot be opened gives an empty list, so a caller may poll before the program has
// created it. The piece after the last newline is empty and is skipped, not parsed.
std::vector<nlohmann::json> jsonLines(const QString& path)
{
    QFile file(path);
    std::vector<nlohmann::json> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) lines.push_back(nlohmann::json::parse(line.toStdString()));
    }
    return lines;
}

TEST_F(StandinProgramTest, PrintsItsBaseUrlFirstAndRecordsEachRequestAsAJsonLine)
{
    const QString recordPath = dir.filePath("requests.jsonl");
    const QString configPath = dir.filePath("config.json");
    {
        // The inner block closes the file, which flushes it to disk before the program is started
        // and reads it.
        QFile config(configPath);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(R"({"Gallery_Keywords":"{\"keyword_list\":[\"cats\"]}"})");
    }
    const QString base = start({"--port", "0", "--record", recordPath, "--remote-config", configPath});
    ASSERT_TRUE(base.startsWith("http://127.0.0.1:")) << base.toStdString();

    // 5002 bytes that open like a JPEG but hold no picture, so the size of the reply, 768x432, has
    // to come from the 16:9 ratio. The explicit length 2 goes with raw bytes that are not text.
    const QByteArray picture = QByteArray("\xff\xd8", 2) + QByteArray(5000, '\x7f');
    const auto reply = http.postForm(base + "/v1/ornivel/ios/generations/guided",
                                     {{"prompt", "a harbour at dusk"},
                                      {"aspect_ratio", "16:9"},
                                      {"image", picture, "5C1D.jpg", "image/jpeg"}},
                                     {{"Bearer", "the-service-token"}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(QImage::fromData(reply.body).size(), QSize(768, 432));
    EXPECT_EQ(http.get(base + "/remote-config").body, R"({"Gallery_Keywords":"{\"keyword_list\":[\"cats\"]}"})");

    std::vector<nlohmann::json> lines;
    // Two requests were sent, so two lines are due. The lambda assigns to lines on each poll,
    // which leaves the complete list there for the checks below.
    ASSERT_TRUE(runUntil([&] { return (lines = jsonLines(recordPath)).size() == 2; }));
    const nlohmann::json& form = lines[0];
    EXPECT_EQ(form["method"], "POST");
    EXPECT_EQ(form["path"], "/v1/ornivel/ios/generations/guided");
    ASSERT_EQ(form["parts"].size(), 3u);
    EXPECT_EQ(form["parts"][0]["name"], "prompt");
    EXPECT_EQ(form["parts"][0]["text"], "a harbour at dusk");
    EXPECT_EQ(form["parts"][1]["name"], "aspect_ratio");
    EXPECT_EQ(form["parts"][1]["text"], "16:9");
    const nlohmann::json& file = form["parts"][2];
    EXPECT_EQ(file["name"], "image");
    EXPECT_EQ(file["fileName"], "5C1D.jpg");
    EXPECT_EQ(file["contentType"], "image/jpeg");
    EXPECT_EQ(file["size"], picture.size());
    EXPECT_EQ(file["sha256"], QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex().toStdString());
    EXPECT_FALSE(file.contains("text"));
    // The token is recorded as present, never in the clear.
    const std::string token = form["headers"]["bearer"][0];
    EXPECT_EQ(token.find("the-service-token"), std::string::npos);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(token.rfind("sha256:", 0), 0u);
    EXPECT_EQ(lines[1]["path"], "/remote-config");

    process.terminate();
    ASSERT_TRUE(runUntil([this] { return process.state() == QProcess::NotRunning; }, 10000));
    // On Unix a process ended by an unhandled signal counts as a crash, so NormalExit with code 0
    // shows that the program handled the request to terminate.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(StandinProgramTest, RefusesBadArgumentsWithAMessage)
{
    const QString notJson = dir.filePath("broken.json");
    {
        QFile file(notJson);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
    }
    // 70000 lies above 65535, the highest TCP port. The other cases name a file that is not JSON,
    // a file that does not exist and a folder that does not exist.
    const QStringList cases[] = {
        {"--port", "70000"},
        {"--remote-config", notJson},
        {"--remote-config", dir.filePath("missing.json")},
        {"--assets", dir.filePath("no-such-folder")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        process.start(QStringLiteral(ORNIVEL_STANDIN_PROGRAM), arguments);
        // The loop reuses one QProcess, which can be started again only after the previous run has
        // ended.
        ASSERT_TRUE(runUntil([this] { return process.state() == QProcess::NotRunning; }, 10000));
        EXPECT_NE(process.exitCode(), 0);
        // Standard output has to stay empty because a caller takes its first line for the base
        // URL; the message belongs on standard error.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
}

} // namespace
