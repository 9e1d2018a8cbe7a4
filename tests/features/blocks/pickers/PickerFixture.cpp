#include "tests/features/blocks/pickers/PickerFixture.h"

#include "platform/kit/controllers/Window.h"

#include <QDir>
#include <QImage>

namespace ornivel::test {

namespace {

// Rows differ in the optional fields they carry. "models/missing.png" names an image that SetUp
// never writes, the row with id 4 has no name and a path that climbs out of the assets folder, and
// "No Style" has no thumbnail.
const char* kCatalogues = R"({
  "text_to_image_separated_models": [
    {"id": 1, "model_id": 11, "name": "Photoreal", "thumb": "models/photoreal.png", "isPopular": true, "unclip": true},
    {"id": 2, "model_id": 12, "name": "Anime Ink", "thumb": "models/anime.png", "isPopular": true, "unclip": false},
    {"id": 3, "model_id": 13, "name": "Sketch Pro", "thumb": "models/missing.png", "isPopular": true},
    {"id": 4, "model_id": 14, "thumb": "../outside.png"},
    {"id": 5, "model_id": 15, "name": "Photo Lite", "thumb": "models/lite.png", "isPopular": false}
  ],
  "image_remix_separated_models": [
    {"id": 21, "name": "Remix Photoreal", "thumb": "models/photoreal.png", "isPopular": true}
  ],
  "text_to_image_separated_styles": [
    {"id": 0, "style_name": "No Style", "isPopular": true},
    {"id": 12, "style_id": 112, "style_name": "Watercolour", "style_thumb": "styles/water.png", "isPopular": true},
    {"id": 13, "style_id": 113, "style_name": "Neon Nights", "style_thumb": "styles/neon.png", "isPopular": true},
    {"id": 14, "style_id": 114, "style_name": "Charcoal", "style_thumb": "styles/charcoal.png"}
  ],
  "image_remix_separated_styles": [
    {"id": 31, "style_name": "Oil Paint", "style_thumb": "styles/water.png", "isPopular": true}
  ]
})";

// QImage::save does not create folders, so the parent is made first. The file format follows from
// the path's extension.
void writeThumb(const QString& path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
}

} // namespace

void PickerFixture::SetUp()
{
    ConfigFixture::SetUp();
    const QString assets = dir.path(QStringLiteral("assets"));
    writeThumb(assets + "/models/photoreal.png", QColor(70, 120, 200));
    writeThumb(assets + "/models/anime.png", QColor(220, 90, 140));
    writeThumb(assets + "/models/lite.png", QColor(90, 170, 110));
    writeThumb(assets + "/styles/water.png", QColor(80, 160, 210));
    writeThumb(assets + "/styles/neon.png", QColor(160, 60, 220));
    writeThumb(assets + "/styles/charcoal.png", QColor(60, 60, 60));
    // Lies beside the assets folder, exactly where "../outside.png" of model row 4 leads, so that
    // path points to a real image.
    writeThumb(dir.path(QStringLiteral("outside.png")), Qt::red);
    server.setAssetsDir(assets);
    server.setRemoteConfig(kCatalogues);

    // Changes a copy, so the other values stay as ConfigFixture left them; setShared hands back
    // the old settings, which TearDown reinstates.
    Settings settings = Settings::shared();
    settings.assetHost = server.assetsBaseUrl();
    m_previousSettings = Settings::setShared(settings);

    m_container = Resolver::makeContainer();
    m_home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*m_container));
    bool done = false;
    // An empty or false result leaves done unset, so a failed fetch ends in the assertion below
    // once runUntil gives up. The sink is attached before the fetch starts so that it sees the
    // outcome.
    auto watch = m_home->remoteSuccess.sink([&](const std::optional<bool>& v) { done = v == true; });
    m_home->fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return done; }));
    m_readers = std::make_unique<InstalledReaders>(m_home->remoteConfigUseCases.jobReaders());

    scope = std::make_unique<KitScope>();
    host = std::make_shared<PickerHost>();
    scope->show(host);
}

void PickerFixture::TearDown()
{
    scope.reset();
    host.reset();
    m_readers.reset();
    Settings::setShared(m_previousSettings);
    ConfigFixture::TearDown();
}

void PickerFixture::present(const std::shared_ptr<ViewController>& picker)
{
    host->present(picker, true);
    // A failed wait leaves only this function; the calling test carries on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == picker.get(); }));
    picker->view();
}

} // namespace ornivel::test
