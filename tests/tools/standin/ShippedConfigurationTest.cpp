// The configuration and assets that scripts/run hands the stand-in: every picture, animation
// and video the configuration names must be served, or the running app shows empty cards.
#include "tests/tools/standin/HttpProbe.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <map>

using ornivel::test::HttpProbe;
using ornivel::test::runUntil;

namespace {

const QString kConfig = QStringLiteral(ORNIVEL_STANDIN_SOURCE_DIR "/remote-config.json");
const QString kAssets = QStringLiteral(ORNIVEL_STANDIN_SOURCE_DIR "/assets");

nlohmann::json shippedConfiguration()
{
    QFile file(kConfig);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

// Every text value that names a file on the asset host, with the key it sits under.
void collectAssetPaths(const nlohmann::json& value, const std::string& key, std::multimap<std::string, std::string>& out)
{
    if (value.is_object()) {
        for (const auto& [k, v] : value.items()) collectAssetPaths(v, k, out);
    } else if (value.is_array()) {
        for (const auto& v : value) collectAssetPaths(v, key, out);
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        for (const char* ending : {".png", ".gif", ".mp4", ".webp", ".jpg"}) {
            if (text.size() > 4 && text.ends_with(ending) && text.find("://") == std::string::npos) out.emplace(key, text);
        }
    }
}

class ShippedConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = shippedConfiguration();
        ASSERT_TRUE(config.is_object());
        process.start(QStringLiteral(ORNIVEL_STANDIN_PROGRAM), {"--remote-config", kConfig, "--assets", kAssets});
        ASSERT_TRUE(runUntil([this] { return process.canReadLine() || process.state() == QProcess::NotRunning; }, 15000));
        base = QString::fromUtf8(process.readLine()).trimmed();
        ASSERT_TRUE(base.startsWith("http://127.0.0.1:")) << base.toStdString();
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    nlohmann::json config;
    QProcess process;
    QString base;
    HttpProbe http;
};

TEST_F(ShippedConfigurationTest, EveryNamedAssetIsServedWithItsType)
{
    std::multimap<std::string, std::string> paths;
    collectAssetPaths(config, {}, paths);
    ASSERT_FALSE(paths.empty());
    const std::map<std::string, QByteArray> types = {
        {".png", "image/png"}, {".gif", "image/gif"}, {".mp4", "video/mp4"}, {".webp", "image/webp"}, {".jpg", "image/jpeg"}};
    for (const auto& [key, path] : paths) {
        SCOPED_TRACE(key + ": " + path);
        const auto reply = http.get(base + "/assets/" + QString::fromStdString(path));
        ASSERT_EQ(reply.status, 200);
        EXPECT_GT(reply.body.size(), 100);
        EXPECT_TRUE(reply.contentType.startsWith(types.at(path.substr(path.rfind('.')))));
    }
}

TEST_F(ShippedConfigurationTest, AnnouncementsTutorialsAndSamplesComeWithMotion)
{
    // What's new, the tutorials and the fill and outpaint homes each play something.
    for (const auto& feature : config.at("features_in_whats_new")) EXPECT_TRUE(feature.value("video_path", "").ends_with(".mp4")) << feature.dump();
    for (const auto& group : config.at("all_tutorials")) {
        for (const auto& tutorial : group.at("tutorials")) EXPECT_TRUE(tutorial.value("video", "").ends_with(".mp4")) << tutorial.dump();
    }
    for (const char* key : {"generative_fill_sample_assets", "outpaint_sample_assets"}) {
        for (const auto& sample : config.at(key)) EXPECT_TRUE(sample.value("asset_video", "").ends_with(".gif")) << sample.dump();
    }

    // The tools catalogue offers fill, outpaint, remix and batch upscale, each with a still and an animation.
    std::map<int, std::string> tools;
    for (const auto& tool : config.at("all_features_main_GIFs_thumbs")) {
        EXPECT_TRUE(tool.value("feature_thumb", "").ends_with(".png")) << tool.dump();
        EXPECT_TRUE(tool.value("feature_GIF", "").ends_with(".gif")) << tool.dump();
        tools[tool.value("feature_id", -1)] = tool.value("feature_name", "");
    }
    EXPECT_EQ(tools, (std::map<int, std::string>{{1, "Generative fill"}, {3, "Outpaint"}, {4, "Image remix"}, {5, "Batch upscale"}}));
}

} // namespace

TEST(ShippedConfiguration, ItsRatiosAndStyleTextsAreInTheFormsTheAppReads)
{
    const nlohmann::json config = shippedConfiguration();
    ASSERT_TRUE(config.is_object());
    // Crop ratios are W:H in whole numbers; the free ratio is 0:1.
    bool free = false;
    for (const auto& entry : config.at("image_remix_new_aspect_ratios")) {
        const std::string ratio = entry.value("ratio", "");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+:\\d+$")).match(QString::fromStdString(ratio)).hasMatch()) << ratio;
        free = free || ratio == "0:1";
    }
    EXPECT_TRUE(free);
    // The app appends a style's texts to the prompt as they stand, so each brings its separator.
    for (const char* list : {"text_to_image_separated_styles", "image_remix_separated_styles"}) {
        for (const auto& style : config.at(list)) {
            for (const char* key : {"init_prompt", "init_neg_prompt"}) {
                const std::string text = style.value(key, "");
                EXPECT_TRUE(text.empty() || text.starts_with(", ")) << list << " " << style.value("style_name", "") << " " << key
                                                                     << ": " << text;
            }
        }
    }
}
