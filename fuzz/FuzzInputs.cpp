/*
 * Turns a byte string into the form a decoder takes, either parsed in memory or written to a
 * scratch folder, calls the decoder and drops its result. run() looks a target up by name in a
 * fixed table and passes the bytes on. The targets that need a file share one folder, so within a
 * process they can run only one after another. remoteConfig also hands the bytes of each value to
 * serviceRecords, so lists nested in a document meet the same record decoders.
 */
#include "fuzz/FuzzInputs.h"

#include "data/records/AllTutorialsModel.h"
#include "data/records/AspectRatioData.h"
#include "data/records/CNIntro.h"
#include "data/records/Community.h"
#include "data/records/CropAspect.h"
#include "data/records/DevianArtCredentials.h"
#include "data/records/DevianArtResponse.h"
#include "data/records/ExplicitData.h"
#include "data/records/Inspiration.h"
#include "data/records/Mode.h"
#include "data/records/Model.h"
#include "data/records/NewFeature.h"
#include "data/records/RandomPromptList.h"
#include "data/records/SampleAsset.h"
#include "data/records/Style.h"
#include "data/records/TagsResponse.h"
#include "data/records/TextualFeatureOnboardingModel.h"
#include "data/records/Tool.h"
#include "data/records/UnsplashResponse.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/ImageIntegrity.h"
#include "platform/core/Json.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/http/HttpSession.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/settings/SettingsReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace ornivel::fuzz {

namespace {

// One folder for the whole run, emptied before each input.
QString scratch()
{
    static QTemporaryDir dir;
    // The value itself is not used: a static initializer sets the sink once, before a target that
    // needs a file reaches its decoder.
    static const bool quiet = [] {
        // Every broken input is reported; millions of such lines would only slow the run.
        Diagnostics::setSink([](const QString&) {});
        return true;
    }();
    Q_UNUSED(quiet);
    QDir folder(dir.path());
    // Hidden is asked for explicitly, as entryList otherwise leaves dot files out. One left behind
    // would make the outcome of an input depend on the inputs before it.
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).isDir()) QDir(path).removeRecursively();
        else QFile::remove(path);
    }
    return dir.path();
}

// Goes through scratch(), so each call deletes what earlier calls wrote and a target cannot hold
// two such files at a time. A failed open is passed over; the decoder then gets the path of a file
// that is not there.
QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// The same value is read as one T and as a list of T, so an object also meets the list decoder and
// an array the single one.
template <typename T>
void decodeBoth(const json::Value& value)
{
    (void)json::fromValue<T>(value);
    (void)json::fromValue<QList<T>>(value);
}

} // namespace

void serviceRecords(const QByteArray& input)
{
    const auto parsed = json::parse(input);
    // Bytes that are not JSON end here, so the record decoders below get only parsed values.
    if (!parsed) return;
    const json::Value& value = parsed.value();
    decodeBoth<Model>(value);
    decodeBoth<Style>(value);
    decodeBoth<AspectRatioData>(value);
    decodeBoth<CropAspect>(value);
    decodeBoth<Mode>(value);
    decodeBoth<Tool>(value);
    decodeBoth<AllTutorialsModel>(value);
    decodeBoth<NewFeature>(value);
    decodeBoth<Inspiration>(value);
    decodeBoth<SampleAsset>(value);
    decodeBoth<ExplicitData>(value);
    decodeBoth<RandomPromptList>(value);
    decodeBoth<TextualFeatureOnboardingModel>(value);
    decodeBoth<Community>(value);
    decodeBoth<CNIntro>(value);
    decodeBoth<TagsResponse>(value);
    decodeBoth<UnsplashResponse>(value);
    decodeBoth<DevianArtResponse>(value);
    decodeBoth<DevianArtCredentials>(value);
    (void)json::encode(value);
}

void remoteConfig(const QByteArray& input)
{
    // Made once and shared by each RemoteConfig, so an input does not pay for a session of its
    // own.
    static const auto session = std::make_shared<HttpSession>();
    // As kept between starts: the input as the whole file, and as the activated document.
    const QByteArray stored = QByteArrayLiteral(R"({"version":1,"active":{"fetchTime":"2024-05-01T10:00:00.000Z","document":)")
                              + input + QByteArrayLiteral("}}");
    // Both passes use the same file name; the RemoteConfig of the first is destroyed before the
    // second writes. With {} as input the stored form ends in "document":{}}}: the last two braces
    // close active and the whole.
    for (const QByteArray& file : {input, stored}) {
        RemoteConfig config(writeScratchFile(QStringLiteral("remote-config.json"), file), session);
        for (const QString& key : config.allKeys(RemoteConfigValue::Source::Remote)) {
            const RemoteConfigValue value = config.configValue(key);
            (void)value.stringValue();
            (void)value.numberValue();
            (void)value.boolValue();
            (void)value.integerValue();
            // The lists of models, styles and tools are JSON text inside the document.
            serviceRecords(value.dataValue());
        }
    }
}

void settingsFile(const QByteArray& input)
{
    const SettingsReport report = SettingsReport::load(writeScratchFile(QStringLiteral("settings.json"), input));
    (void)report.consoleLines();
    (void)report.settings.redacted();
}

void defaultsFile(const QByteArray& input)
{
    DefaultsStore store(writeScratchFile(QStringLiteral("defaults.json"), input));
    for (const QString& key : store.keys()) (void)store.value(key);
    // Written after the reads, so saving also runs on a store that was loaded from whatever the
    // input held.
    store.setText(QStringLiteral("saveImageFormat"), QStringLiteral("png"));
}

void zipExtraction(const QByteArray& input)
{
    // The destination lies beside the archive in the scratch folder, so the next scratch() call
    // clears both away.
    const QString archive = writeScratchFile(QStringLiteral("reply.zip"), input);
    (void)ZipArchive::extract(archive, QFileInfo(archive).path() + QStringLiteral("/unpacked"));
}

void pictureChecks(const QByteArray& input)
{
    // Each format is tried on the same bytes, so a checker also meets data that belongs to another
    // format.
    for (const char* format : {"jpeg", "bmp", "gif"}) (void)ImageIntegrity::incompleteness(input, format);
}

QStringList targetNames()
{
    // These names have to match the keys of the table in run(); a name listed only here would make
    // run() return false.
    return {QStringLiteral("service-records"), QStringLiteral("remote-config"), QStringLiteral("settings"),
            QStringLiteral("defaults"), QStringLiteral("zip-extraction"), QStringLiteral("picture-checks")};
}

bool run(const QString& target, const QByteArray& input)
{
    // Built at the first call and kept, so later inputs pay only for the lookup.
    static const std::map<QString, std::function<void(const QByteArray&)>> targets = {
        {QStringLiteral("service-records"), serviceRecords}, {QStringLiteral("remote-config"), remoteConfig},
        {QStringLiteral("settings"), settingsFile},          {QStringLiteral("defaults"), defaultsFile},
        {QStringLiteral("zip-extraction"), zipExtraction},   {QStringLiteral("picture-checks"), pictureChecks},
    };
    const auto it = targets.find(target);
    if (it == targets.end()) return false;
    it->second(input);
    return true;
}

} // namespace ornivel::fuzz
