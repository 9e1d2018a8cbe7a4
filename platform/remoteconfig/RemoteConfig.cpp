/*
 * Downloads a JSON object of settings, keeps it on disk and answers reads from it, with locally
 * set defaults behind it. A fetch that needs the network has copyFrom turn the reply into a Copy
 * and ends in finishFetch, which stores it in m_fetched; reads do not see it until activate
 * assigns it to m_active. The constructor's load fills both members from the file, so a restart
 * goes on from the saved state. The members have no lock of their own, so calls on one client must
 * stay on one thread.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/files/FileSetAside.h"
#include "platform/http/HttpSession.h"
#include "platform/remoteconfig/PropertyList.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ornivel {

namespace {

// load ignores a file with any other number and converts nothing, so raising this discards the
// copies already kept on disk.
constexpr std::int64_t kFileVersion = 1;

void report(const QString& message)
{
    Diagnostics::log(QStringLiteral("RemoteConfig"), message);
}

PlatformError error(RemoteConfig::ErrorCode code, QString message)
{
    return {QStringLiteral("remoteconfig"), code, std::move(message)};
}

// Guards sharedSlot. A QMutex made this way is not recursive and shared() holds it while building
// the client, so nothing the constructor calls may come back to shared() or setShared().
QMutex& sharedMutex()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<RemoteConfig>& sharedSlot()
{
    static std::shared_ptr<RemoteConfig> client;
    return client;
}

// The document is nested in the file as JSON, not as a quoted string, so it is parsed again here.
// The time is written in UTC with milliseconds, ending like 10:00:00.250Z, the format load reads
// back.
json::Value copyToJson(const QByteArray& document, const QDateTime& fetchTime)
{
    json::Value entry = json::Value::object();
    entry["fetchTime"] = fetchTime.toUTC().toString(Qt::ISODateWithMs).toStdString();
    auto parsed = json::parse(document);
    entry["document"] = parsed ? parsed.value() : json::Value::object();
    return entry;
}

} // namespace

QString RemoteConfig::defaultStoragePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/remote-config.json");
}

std::shared_ptr<RemoteConfig> RemoteConfig::shared()
{
    QMutexLocker lock(&sharedMutex());
    auto& client = sharedSlot();
    if (!client) {
        client = std::make_shared<RemoteConfig>(defaultStoragePath());
        // A QObject can only be pushed to another thread from the one it lives on. The client was
        // just made on the calling thread and has no parent, so a first call from a worker can
        // still hand it to the application's thread.
        if (auto* app = QCoreApplication::instance(); app && client->thread() != app->thread())
            client->moveToThread(app->thread());
    }
    return client;
}

// The swap leaves the previous client in the parameter. Returning it means that, if this was the
// last reference, its destructor runs after the lock is released.
std::shared_ptr<RemoteConfig> RemoteConfig::setShared(std::shared_ptr<RemoteConfig> client)
{
    QMutexLocker lock(&sharedMutex());
    std::swap(sharedSlot(), client);
    return client;
}

RemoteConfig::RemoteConfig(QString storagePath, std::shared_ptr<HttpSession> session, QObject* parent)
    : QObject(parent)
    , m_storagePath(std::move(storagePath))
    , m_session(std::move(session))
    , m_clock(&QDateTime::currentDateTimeUtc)
{
    load();
}

RemoteConfig::~RemoteConfig() = default;

QString RemoteConfig::fetchUrl() const
{
    return m_fetchUrl.isEmpty() ? Settings::shared().remoteConfigURL : m_fetchUrl;
}

void RemoteConfig::setClock(Clock clock)
{
    // Calling an empty std::function would throw in fetch, so an empty clock restores the system
    // one.
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTimeUtc);
}

bool RemoteConfig::setDefaultsFromPlist(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot read the defaults %1: %2").arg(path, file.errorString()));
        return false;
    }
    auto parsed = PropertyList::parse(file.readAll());
    if (!parsed) {
        report(QStringLiteral("the defaults %1 are not a property list: %2").arg(path, parsed.error().message));
        return false;
    }
    // The root may be any value, and toMap on an array gives an empty map, which would silently
    // wipe the defaults.
    if (parsed.value().typeId() != QMetaType::QVariantMap) {
        report(QStringLiteral("the defaults %1 are not a dictionary").arg(path));
        return false;
    }
    setDefaults(parsed.value().toMap());
    return true;
}

void RemoteConfig::setDefaults(const QVariantMap& defaults)
{
    // Built aside and then put in place whole: the new map is not merged, so a key missing from it
    // loses its old default.
    Values values;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        auto value = RemoteConfigValue::fromVariant(it.value(), RemoteConfigValue::Source::Default);
        if (value) values.insert(it.key(), *value);
        else report(QStringLiteral("the default of \"%1\" has no value form; skipped").arg(it.key()));
    }
    m_defaults = std::move(values);
}

void RemoteConfig::fetch(FetchCompletion completion)
{
    // Both are in seconds. With an interval of 43200, a copy 3600 seconds old is served without a
    // request, while one exactly 43200 seconds old is downloaded anew. A copy loaded from the file
    // counts as well, so this holds right after a restart.
    const double interval = m_settings.minimumFetchInterval;
    const double elapsed = m_fetched ? m_fetched->fetchTime.msecsTo(m_clock()) / 1000.0 : 0;
    // A copy from the future (the clock was set back) is never recent.
    if (m_fetched && interval > 0 && elapsed >= 0 && elapsed < interval) {
        // Recent enough: answered from the fetched copy, as the interval asks.
        m_lastFetchStatus = RemoteConfigFetchStatus::success;
        MainQueue::async([completion = std::move(completion)] { completion(RemoteConfigFetchStatus::success, std::nullopt); });
        return;
    }

    const QString url = fetchUrl();
    if (!HttpSession::parseUrl(url)) {
        finishFetch(std::nullopt, error(InvalidAddress, QStringLiteral("no http(s) address for the remote configuration")),
                    std::move(completion));
        return;
    }
    if (!m_session) m_session = HttpSession::shared();

    HttpRequestOptions options;
    options.headers.insert(QStringLiteral("Accept"), QStringLiteral("application/json"));
    // Zero, negative, infinite and NaN settings become 60 seconds, and the cap keeps the
    // conversion to qint64 in range: 0.5 gives 500 ms, 1e12 gives 86400000 ms.
    const double timeout = std::isfinite(m_settings.fetchTimeout) && m_settings.fetchTimeout > 0 ? m_settings.fetchTimeout : 60;
    options.timeout = std::chrono::milliseconds(qint64(std::min(timeout, 86400.0) * 1000));
    options.maxReplyBytes = maxDocumentBytes;

    // The reply may arrive after the client is destroyed; QPointer is null by then, where a plain
    // this would dangle. The lambda is mutable so that completion can be moved on, and each branch
    // that does so hands it over once.
    QPointer<RemoteConfig> self(this);
    m_session->download(url, options, [self, completion = std::move(completion)](Result<HttpReply, HttpError> result) mutable {
        if (!self) {
            completion(RemoteConfigFetchStatus::failure, error(ClientGone, QStringLiteral("the client was destroyed")));
            return;
        }
        if (!result) {
            self->finishFetch(std::nullopt, error(Transport, result.error().reason()), std::move(completion));
            return;
        }
        const HttpReply& reply = result.value();
        if (!reply.hasSuccessStatus()) {
            // The body of a non-2xx reply is not parsed, so an error page cannot replace a copy.
            // 403 ends as AccessRefused, 404 or 500 as HttpStatus.
            const bool refused = reply.statusCode == 401 || reply.statusCode == 403;
            self->finishFetch(std::nullopt,
                              refused ? error(AccessRefused, QStringLiteral("the service refused access (HTTP %1)").arg(reply.statusCode))
                                      : error(HttpStatus, QStringLiteral("the service answered %1").arg(reply.statusCode)),
                              std::move(completion));
            return;
        }
        QString problem;
        // Stamped on arrival by the same clock that the interval check reads, so a clock given to
        // setClock governs both.
        auto copy = copyFrom(reply.body, self->m_clock(), &problem);
        if (!copy) {
            self->finishFetch(std::nullopt, error(InvalidDocument, problem), std::move(completion));
            return;
        }
        self->finishFetch(copy, std::nullopt, std::move(completion));
    });
}

// A copy means success; without one, failure carries the reason. A failure leaves m_fetched and
// m_active alone, so reads keep their values and the age of the old copy still decides whether the
// next fetch asks the server.
void RemoteConfig::finishFetch(const std::optional<Copy>& copy, const std::optional<PlatformError>& failure,
                               FetchCompletion completion)
{
    if (copy) {
        // The fetched copy is only a download: when it cannot be saved it still serves this run.
        if (const Outcome<> saved = save(copy, m_active); !saved)
            report(QStringLiteral("the fetched configuration is kept for this run only: ") + saved.error().message);
        m_fetched = copy;
        m_lastFetchStatus = RemoteConfigFetchStatus::success;
        m_lastFetchError.reset();
    } else {
        m_lastFetchStatus = RemoteConfigFetchStatus::failure;
        m_lastFetchError = failure;
        report(QStringLiteral("fetch failed: %1").arg(failure ? failure->message : QString()));
    }
    const RemoteConfigFetchStatus status = m_lastFetchStatus;
    // The lambda captures values and not this, so the client may be destroyed before the main
    // queue reaches it.
    MainQueue::async([status, failure, completion = std::move(completion)] { completion(status, failure); });
}

void RemoteConfig::activate(ActivateCompletion completion)
{
    bool changed = false;
    std::optional<PlatformError> failure;
    // Downloading an identical document again gives it a newer fetchTime, so it is pending: the
    // file and m_active take the new time, but the values are equal and changed stays false. A
    // repeated activate with no fetch in between writes nothing.
    const bool pending = m_fetched && (!m_active || m_active->fetchTime != m_fetched->fetchTime
                                       || m_active->document != m_fetched->document);
    if (pending) {
        // Taken into use whether or not it can be kept: a full disk is no reason to start without it.
        if (const Outcome<> saved = save(m_fetched, m_fetched); !saved) failure = error(StorageFailure, saved.error().message);
        // Must come before the assignment below, after which the two would compare equal.
        changed = !m_active || m_active->values != m_fetched->values;
        m_active = m_fetched;
    }
    MainQueue::async([changed, failure, completion = std::move(completion)] { completion(changed, failure); });
}

// A copy that is fetched but not yet activated is not consulted. The fallback works key by key:
// with "a" activated and defaults for "a" and "b", "a" reads the activated value and "b" its
// default.
RemoteConfigValue RemoteConfig::configValue(const QString& key) const
{
    if (m_active) {
        if (auto it = m_active->values.constFind(key); it != m_active->values.constEnd()) return *it;
    }
    if (auto it = m_defaults.constFind(key); it != m_defaults.constEnd()) return *it;
    return {};
}

// Remote lists the activated copy, not the fetched one; a source other than Remote or Default
// gives an empty list. QHash keeps no order, hence the sort.
QStringList RemoteConfig::allKeys(RemoteConfigValue::Source source) const
{
    QStringList keys;
    if (source == RemoteConfigValue::Source::Remote && m_active) keys = m_active->values.keys();
    if (source == RemoteConfigValue::Source::Default) keys = m_defaults.keys();
    keys.sort();
    return keys;
}

// After a restart this is the time kept in the file, although lastFetchStatus is back at
// noFetchYet.
std::optional<QDateTime> RemoteConfig::lastFetchTime() const
{
    if (!m_fetched) return std::nullopt;
    return m_fetched->fetchTime;
}

// Serves both a fresh reply and the entries load finds in the file, so both pass the same checks.
// problem must not be null: it is written on each refusal.
std::optional<RemoteConfig::Copy> RemoteConfig::copyFrom(const QByteArray& document, const QDateTime& fetchTime,
                                                         QString* problem)
{
    auto parsed = json::parse(document);
    if (!parsed) {
        *problem = QStringLiteral("the document is not JSON: ") + parsed.error().toString();
        return std::nullopt;
    }
    const json::Value& root = parsed.value();
    if (!root.is_object()) {
        *problem = QStringLiteral("the document is not an object but ") + json::kindName(root);
        return std::nullopt;
    }
    Copy copy;
    for (auto it = root.begin(); it != root.end(); ++it) {
        // A null member supplies nothing: the key reads its default.
        if (auto value = RemoteConfigValue::fromJson(it.value(), RemoteConfigValue::Source::Remote))
            copy.values.insert(QString::fromStdString(it.key()), *value);
    }
    // Encoded from the parsed root and not copied from the input, so copies from the network and
    // from the file hold text made the same way, which activate compares.
    auto compact = json::encode(root);
    copy.document = compact ? compact.value() : QByteArray("{}");
    copy.fetchTime = fetchTime.toUTC();
    return copy;
}

void RemoteConfig::load()
{
    const auto ignored = [this](const QString& why) {
        report(QStringLiteral("%1 is ignored: %2").arg(QDir::toNativeSeparators(m_storagePath), why));
    };
    // Two copies of the largest document and their times.
    const auto read = BoundedFileReader::read(m_storagePath, 2 * maxDocumentBytes + 64 * 1024);
    if (!read) {
        using Refusal = BoundedFileReader::Refusal;
        switch (read.error().refusal) {
        case Refusal::Missing: return;
        case Refusal::Unreadable: return ignored(QStringLiteral("cannot be read: ") + read.error().reason);
        case Refusal::NotRegular:
        case Refusal::TooLarge: {
            // Out of the way, or the next fetch could not save its copy in its place either.
            const std::optional<QString> aside = FileSetAside::setAside(m_storagePath);
            const QString what = read.error().refusal == Refusal::NotRegular ? QStringLiteral("not a regular file")
                                                                             : QStringLiteral("too large");
            return ignored(aside ? QStringLiteral("%1; set aside as %2").arg(what, QDir::toNativeSeparators(*aside))
                                 : QStringLiteral("%1, and it cannot be set aside").arg(what));
        }
        }
    }
    auto parsed = json::parse(read.value());
    if (!parsed || !parsed.value().is_object()) return ignored(QStringLiteral("not a JSON object"));
    const json::Value& root = parsed.value();
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFileVersion)
        return ignored(QStringLiteral("not a version %1 file").arg(kFileVersion));

    // Each entry is judged by itself: a damaged "fetched" gives nullopt and still leaves "active"
    // usable. The nested document is encoded back to bytes because copyFrom takes bytes.
    const auto copyNamed = [&](const char* name) -> std::optional<Copy> {
        const auto entry = root.find(name);
        if (entry == root.end() || !entry->is_object()) return std::nullopt;
        const auto time = entry->find("fetchTime");
        const auto document = entry->find("document");
        if (time == entry->end() || !time->is_string() || document == entry->end()) return std::nullopt;
        const QDateTime fetchTime = QDateTime::fromString(QString::fromStdString(time->get<std::string>()), Qt::ISODateWithMs);
        if (!fetchTime.isValid()) return std::nullopt;
        auto text = json::encode(*document);
        if (!text) return std::nullopt;
        QString problem;
        return copyFrom(text.value(), fetchTime, &problem);
    };
    m_fetched = copyNamed("fetched");
    m_active = copyNamed("active");
}

// The file is replaced whole, so a copy not passed in is gone from disk; finishFetch therefore
// passes m_active along with the new download. Taking arguments instead of reading the members
// lets callers save the state they are about to enter.
Outcome<> RemoteConfig::save(const std::optional<Copy>& fetched, const std::optional<Copy>& active) const
{
    json::Value root = json::Value::object();
    root["version"] = kFileVersion;
    if (fetched) root["fetched"] = copyToJson(fetched->document, fetched->fetchTime);
    if (active) root["active"] = copyToJson(active->document, active->fetchTime);
    auto bytes = json::encode(root);
    if (!bytes) return Outcome<>::failure(error(StorageFailure, QStringLiteral("the configuration cannot be written as JSON")));
    return AtomicFileWriter::write(m_storagePath, bytes.value());
}

} // namespace ornivel
