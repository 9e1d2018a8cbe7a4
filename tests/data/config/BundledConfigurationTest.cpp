// The two configuration files that ship with the project: the bundled defaults compiled into the
// app, and the document the stand-in serves for local runs.
#include "tests/data/config/ConfigFixture.h"
#include "tests/data/config/ReaderTables.h"

#include "data/config/RemoteConfigKeys.h"
#include "platform/core/Json.h"
#include "platform/remoteconfig/PropertyList.h"

#include <QFile>
#include <QImage>
#include <QVariantMap>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the caller has to
// check what it got.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The macro must expand to a string literal, since it is joined to the rest of the path at compile
// time.
const QString standinFolder = QStringLiteral(ORNIVEL_SOURCE_DIR "/tools/standin");

} // namespace

TEST(BundledDefaultsTest, HoldEveryScalarKeyWithItsCompiledFallbackAndNoCatalogue)
{
    const auto parsed = PropertyList::parse(readFile(QString::fromLatin1(RemoteConfigRepositoryImpl::defaultsResource)));
    ASSERT_TRUE(parsed) << parsed.error().message.toStdString();
    const QVariantMap defaults = parsed.value().toMap();

    // A missing key gives an invalid QVariant, and a value that cannot be converted gives nothing.
    // An empty RemoteConfigValue then takes its place, so the comparison still runs and a mismatch
    // names the key.
    const auto value = [&](const char* key) {
        return RemoteConfigValue::fromVariant(defaults.value(key), RemoteConfigValue::Source::Default).value_or(RemoteConfigValue());
    };
    namespace K = RemoteConfigKeys;
    // The keys are grouped by the type of their fallback, because a braced list in a range-based
    // for needs elements of one type. A new key belongs in the loop that calls the matching
    // accessor.
    for (const auto& key : {K::defaultTextToImageModel, K::defaultImageRemixModel, K::tapsToShowVariateOnboarding,
                            K::processingDialogueCross, K::processingFailed})
        EXPECT_EQ(value(key.name).integerValue(), key.fallback) << key.name;
    for (const auto& key : {K::defaultResolutionToggle, K::enableGeneralOnboarding, K::enableInteractiveOnboarding,
                            K::enableTextualOnboarding, K::showPromptHistoryOnboarding})
        EXPECT_EQ(value(key.name).boolValue(), key.fallback) << key.name;
    for (const auto& key : {K::defaultImageRemixMode, K::imageRemixModesPrompt})
        EXPECT_EQ(value(key.name).stringValue(), QString::fromLatin1(key.fallback)) << key.name;
    // The loops above cover 5 + 5 + 2 = 12 keys. A thirteenth entry, such as a catalogue, breaks
    // this count although none of the loops looks at it.
    EXPECT_EQ(defaults.size(), 12) << "a catalogue default would hide the cached copy";
}

// Gives these tests a suite name of their own on top of the temporary stores and the server.
class StandinDocumentTest : public ConfigFixture {};

TEST_F(StandinDocumentTest, EveryReaderDecodesTheDocumentAndEveryPictureIsThere)
{
    const QByteArray document = readFile(standinFolder + "/remote-config.json");
    // Stops here when the file is missing or empty, before the server is given nothing to serve.
    ASSERT_FALSE(document.isEmpty());
    server.setRemoteConfig(document);
    const auto repository = makeRepository();
    // The reported success is an optional, so comparing it with true also rejects the empty value
    // that an offline fetch gives.
    ASSERT_EQ(fetch(repository).success, true);

    for (const OptionalReader& reader : optionalReaders())
        EXPECT_TRUE(reader.present(repository)) << reader.key;
    // These readers return a plain list and fall back to the database cache. The cache is empty in
    // the test's new folder, so a filled list shows that the document itself was decoded.
    EXPECT_FALSE(GetTTIStyles(repository).execute().isEmpty());
    EXPECT_FALSE(GetInspirations(repository).execute().isEmpty());
    EXPECT_FALSE(GetGenerativeFillSampleAssets(repository).execute().isEmpty());

    // The scalar readers give the document's own values.
    const json::Value root = json::parse(document).value();
    for (const ScalarReader& reader : scalarReaders()) {
        // Without this check a key missing from the document would go unnoticed wherever the
        // reader's fallback happens to match.
        ASSERT_TRUE(root.contains(reader.key)) << reader.key;
        const json::Value& raw = root[reader.key];
        // JSON does not tell whether a whole number is meant as a time or an id, so the type of
        // the compiled value decides: 60 is expected as the double 60.0 from a time-out reader,
        // but 4 as a qint64 from a model reader.
        const QVariant expected = raw.is_boolean()  ? QVariant(raw.get<bool>())
                                  : raw.is_string() ? QVariant(QString::fromStdString(raw.get<std::string>()))
                                  : reader.compiled.typeId() == QMetaType::Double ? QVariant(raw.get<double>())
                                                                                  : QVariant(qint64(raw.get<std::int64_t>()));
        EXPECT_EQ(reader.read(repository), expected) << reader.key;
    }

    // Every picture a catalogue names is a file of the stand-in's asset folder that decodes.
    QStringList paths;
    // Some picture fields are optional. An absent one is skipped, while an empty string that is
    // present is kept and fails the decoding below.
    const auto add = [&](const std::optional<QString>& path) {
        if (path) paths << *path;
    };
    // Each list is held first: a loop over the inside of a temporary optional would dangle.
    const auto ttiModels = GetTTIModels(repository).execute().value_or(QList<Model>{});
    // A catalogue that gives no value counts as an empty list here; the loop over the optional
    // readers has already reported it.
    const auto irModels = GetIRModels(repository).execute().value_or(QList<Model>{});
    const auto irStyles = GetIRStyles(repository).execute().value_or(QList<Style>{});
    const auto modes = GetModes(repository).execute().value_or(QList<Mode>{});
    const auto outpaintAssets = GetOutpaintSampleAssets(repository).execute().value_or(QList<SampleAsset>{});
    const auto demos = GetDemoPrompts(repository).execute().value_or(QList<GeneratePrompt>{});
    const auto newFeatures = GetNewFeatures(repository).execute().value_or(QList<NewFeature>{});
    const auto tutorials = GetAllTutorialsUsecase(repository).execute().value_or(QList<AllTutorialsModel>{});
    const auto tools = GetToolsUsecase(repository).execute().value_or(QList<Tool>{});
    const auto communities = GetCommunitiesUsecase(repository).execute().value_or(QList<Community>{});
    for (const auto& model : ttiModels + irModels) add(model.thumb);
    for (const auto& style : GetTTIStyles(repository).execute() + irStyles) add(style.style_thumb);
    for (const auto& mode : modes) { add(mode.images); add(mode.thumbnail); }
    for (const auto& inspiration : GetInspirations(repository).execute()) add(inspiration.inspiration_thumb);
    for (const auto& asset : GetGenerativeFillSampleAssets(repository).execute() + outpaintAssets) {
        add(asset.assetThumb);
        add(asset.assetOriginal);
    }
    for (const auto& demo : demos) add(demo.demo_image);
    for (const auto& feature : newFeatures) add(feature.thumbnail);
    for (const auto& group : tutorials)
        for (const auto& tutorial : group.tutorials) add(tutorial.image);
    for (const auto& tool : tools) { add(tool.feature_thumb); add(tool.feature_GIF); }
    for (const auto& community : communities) add(community.icon);
    // The loop below would pass without checking anything if the catalogues named no pictures, so
    // a minimum is asked for first.
    EXPECT_GT(paths.size(), 40);
    for (const QString& path : paths) {
        // QImage is null both when the file is missing and when its content cannot be decoded, so
        // one check covers both.
        const QImage picture(standinFolder + "/assets/" + path);
        EXPECT_FALSE(picture.isNull()) << path.toStdString();
    }
}
