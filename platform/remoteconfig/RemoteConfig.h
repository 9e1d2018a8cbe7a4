#pragma once

#include "platform/core/Result.h"
#include "platform/remoteconfig/RemoteConfigFetchStatus.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"
#include "platform/remoteconfig/RemoteConfigValue.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class HttpSession;

// The remote-configuration service client. The service is one JSON object of key to value,
// served at an address (the deployment setting remoteConfigURL unless set otherwise). A fetch
// downloads it into a fetched copy; activate makes the fetched copy the one that reads see.
// Reads are synchronous and never touch the network: a key gives the activated value, else
// the default set on the client, else a static value that has no typed form.
//
// The fetched and the activated copies are kept in one file in the app's data folder, so a
// start without the network still reads what was activated last time. Writes are atomic. A copy
// that cannot be saved (a full disk) still serves this run from memory: the fetch says so on the
// console, and the activation takes effect and gives its caller the StorageFailure that says why
// it was not kept.
//
// Lives on the main thread; completions run there, always after the call that asked for them
// has returned, exactly once each.
class RemoteConfig : public QObject {
    Q_OBJECT

public:
    using FetchCompletion = std::function<void(RemoteConfigFetchStatus, std::optional<PlatformError>)>;
    using ActivateCompletion = std::function<void(bool changed, std::optional<PlatformError>)>;
    using Clock = std::function<QDateTime()>;

    // Error codes of the "remoteconfig" domain.
    enum ErrorCode {
        InvalidAddress = 1, // no address, or not an http(s) one
        Transport = 2,      // no reply: connection, time-out, size cap
        HttpStatus = 3,     // a reply whose status is not 2xx
        InvalidDocument = 4, // a 2xx reply that is not one JSON object
        StorageFailure = 5, // the activated copy is in use but could not be saved
        ClientGone = 6,     // the client was destroyed before the reply arrived
        AccessRefused = 7,  // a 401 or 403: the address will not serve this client
    };

    static constexpr qint64 maxDocumentBytes = 8 * 1024 * 1024;

    // <app data folder>/remote-config.json
    static QString defaultStoragePath();
    QString storagePath() const { return m_storagePath; }

    // The process-wide client over defaultStoragePath() and the shared HTTP session, made on
    // first use on the main thread.
    static std::shared_ptr<RemoteConfig> shared();
    // Replaces the process-wide client (tests); null makes the next shared() make a new one.
    // Returns the previous client.
    static std::shared_ptr<RemoteConfig> setShared(std::shared_ptr<RemoteConfig> client);

    // Loads the copies kept at storagePath; a missing file is an empty start, an unreadable one
    // is reported and ignored (it is only a cache of the service), and one that is not a regular
    // file or is too large is set aside, so that the next fetch saves in its place. A null
    // session uses the shared one.
    explicit RemoteConfig(QString storagePath, std::shared_ptr<HttpSession> session = {}, QObject* parent = nullptr);
    ~RemoteConfig() override;

    void setConfigSettings(const RemoteConfigSettings& settings) { m_settings = settings; }
    RemoteConfigSettings configSettings() const { return m_settings; }

    // The document's address; empty (the default) reads Settings::shared().remoteConfigURL at
    // every fetch.
    void setFetchUrl(const QString& url) { m_fetchUrl = url; }
    QString fetchUrl() const;

    // The wall clock of the fetch interval (tests).
    void setClock(Clock clock);

    // Replaces the defaults with the top-level dictionary of a property list (a file or a ":/"
    // resource). False, with a diagnostic, when it cannot be read or is not a dictionary; the
    // defaults then stay as they were. Members of a type that has no value form are skipped.
    bool setDefaultsFromPlist(const QString& path);
    void setDefaults(const QVariantMap& defaults);

    void fetch(FetchCompletion completion);
    // changed: whether any read now gives another value than before.
    void activate(ActivateCompletion completion);

    RemoteConfigValue configValue(const QString& key) const;
    // Keys that the source supplies, sorted.
    QStringList allKeys(RemoteConfigValue::Source source) const;

    RemoteConfigFetchStatus lastFetchStatus() const { return m_lastFetchStatus; }
    // Why the last fetch failed; none before the first fetch and after one that succeeded.
    const std::optional<PlatformError>& lastFetchError() const { return m_lastFetchError; }
    // When the fetched copy was downloaded; nothing before the first successful fetch.
    std::optional<QDateTime> lastFetchTime() const;

private:
    using Values = QHash<QString, RemoteConfigValue>;

    struct Copy {
        Values values;
        QByteArray document; // the object as compact JSON, kept for the file
        QDateTime fetchTime; // when the document was downloaded (UTC)
    };

    void load();
    Outcome<> save(const std::optional<Copy>& fetched, const std::optional<Copy>& active) const;
    void finishFetch(const std::optional<Copy>& copy, const std::optional<PlatformError>& error,
                     FetchCompletion completion);
    static std::optional<Copy> copyFrom(const QByteArray& document, const QDateTime& fetchTime, QString* problem);

    const QString m_storagePath;
    std::shared_ptr<HttpSession> m_session;
    RemoteConfigSettings m_settings;
    QString m_fetchUrl;
    Clock m_clock;
    Values m_defaults;
    std::optional<Copy> m_fetched;
    std::optional<Copy> m_active;
    RemoteConfigFetchStatus m_lastFetchStatus = RemoteConfigFetchStatus::noFetchYet;
    std::optional<PlatformError> m_lastFetchError;
};

} // namespace ornivel
