/*
 * Keeps a map of keyed settings in memory, backed by one JSON file that is read in the constructor
 * and rewritten whole on a change. Reading salvages each entry that decodes, and a file with any
 * problem is moved aside before anything is written in its place. A change is built on a copy of
 * the map, written to disk, and adopted in memory only when the write succeeded; the change signal
 * follows once the lock is released. Typed getters all go through one locked lookup. A
 * process-wide store is created on first use and can be exchanged.
 */
#include "platform/defaults/DefaultsStore.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/files/FileSetAside.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>

namespace ornivel {

namespace {

// Written as "version" and compared on reading; a file with another number is rejected whole, none
// of its values kept.
constexpr std::int64_t kFileVersion = 1;
// Far more than flags and counters take; the bound on what is read at start and written.
constexpr qint64 kLargestFile = 8 << 20;

void report(const QString& message)
{
    Diagnostics::log(QStringLiteral("DefaultsStore"), message);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Both members can be filled at once: with ten entries of which one is bad, values holds nine and
// problems one line.
struct Decoded {
    DefaultsValue::Map values;
    QStringList problems; // empty when the whole file decoded
};

// Everything that still decodes, and what did not.
Decoded decodeFile(const QByteArray& bytes)
{
    Decoded decoded;
    auto parsed = json::parse(bytes);
    if (!parsed) {
        decoded.problems << parsed.error().toString();
        return decoded;
    }
    const json::Value& root = parsed.value();
    if (!root.is_object()) {
        decoded.problems << QStringLiteral("expected an object, found ") + json::kindName(root);
        return decoded;
    }
    const auto version = root.find("version");
    // The type is tested before get, and only a JSON integer passes: 1 is accepted, 1.0 and "1"
    // are not.
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kFileVersion) {
        decoded.problems << QStringLiteral("not a version %1 defaults file").arg(kFileVersion);
        return decoded;
    }
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
        decoded.problems << QStringLiteral("values: expected an object");
        return decoded;
    }
    for (auto it = values->begin(); it != values->end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        auto value = DefaultsValue::fromJson(it.value());
        // One bad entry does not stop the loop. Its error gets the key first and "values" second,
        // so the path is built from the inside out.
        if (value) decoded.values.insert(key, std::move(value).value());
        else decoded.problems << value.error().under(key).under(QStringLiteral("values")).toString();
    }
    return decoded;
}

QMutex& standardMutex()
{
    static QMutex mutex;
    return mutex;
}

// Touch the returned reference only with standardMutex held; the function itself does not lock.
std::shared_ptr<DefaultsStore>& standardStore()
{
    static std::shared_ptr<DefaultsStore> store;
    return store;
}

} // namespace

DefaultsStore::DefaultsStore(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    load();
}

DefaultsStore::~DefaultsStore() = default;

QString DefaultsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ornivel/defaults.json");
}

// The lock is held through construction, file read included, so threads racing for the first use
// get the same store. The move to the application's thread is done here because moveToThread must
// be called from the thread the object lives in, which is still the creating one.
std::shared_ptr<DefaultsStore> DefaultsStore::standard()
{
    QMutexLocker lock(&standardMutex());
    auto& store = standardStore();
    if (!store) {
        store = std::make_shared<DefaultsStore>(defaultPath());
        // Observers connect from the main thread, wherever the first use happened.
        if (auto* app = QCoreApplication::instance(); app && store->thread() != app->thread())
            store->moveToThread(app->thread());
    }
    return store;
}

// Hands back the store that was in place, null if none was. Passing null makes the next standard()
// build one from defaultPath().
std::shared_ptr<DefaultsStore> DefaultsStore::setStandard(std::shared_ptr<DefaultsStore> store)
{
    QMutexLocker lock(&standardMutex());
    std::swap(standardStore(), store);
    return store;
}

bool DefaultsStore::isWritable() const
{
    QMutexLocker lock(&m_mutex);
    return m_writable;
}

// Called from the constructor, before another thread can know the object, hence without the lock.
void DefaultsStore::load()
{
    Decoded decoded;
    const auto read = BoundedFileReader::read(m_path, kLargestFile);
    if (read) {
        decoded = decodeFile(read.value());
    } else {
        using Refusal = BoundedFileReader::Refusal;
        switch (read.error().refusal) {
        // No file yet is not a problem: the store starts empty, with nothing set aside, reported
        // or written.
        case Refusal::Missing: return;
        case Refusal::NotRegular: decoded.problems << QStringLiteral("not a regular file"); break;
        case Refusal::TooLarge: decoded.problems << QStringLiteral("larger than %1 MiB").arg(kLargestFile >> 20); break;
        case Refusal::Unreadable: decoded.problems << QStringLiteral("cannot be read: ") + read.error().reason; break;
        }
    }

    m_values = std::move(decoded.values);
    if (decoded.problems.isEmpty()) return;

    // Must come after m_values is filled, since the report counts it, and before writeFile, which
    // would otherwise replace the damaged file.
    setAside(decoded.problems.join(QStringLiteral("; ")));
    // Put back what could be saved, so that it survives even if nothing is changed this run.
    if (m_writable && !m_values.isEmpty()) writeFile(m_values);
}

void DefaultsStore::setAside(const QString& reason)
{
    if (const std::optional<QString> aside = FileSetAside::setAside(m_path)) {
        report(QStringLiteral("%1 is corrupt (%2); set aside as %3, %4 value(s) kept")
                   .arg(shown(m_path), reason, shown(*aside))
                   .arg(m_values.size()));
        return;
    }
    // Nothing here turns this back on, so the values read stay usable in memory while each later
    // write is refused.
    m_writable = false;
    report(QStringLiteral("%1 is corrupt (%2) and cannot be set aside; changes will not be saved")
               .arg(shown(m_path), reason));
}

// Expects the complete map, as the file is replaced whole. It leaves m_values alone; callers
// holding the lock adopt the new map only on true.
bool DefaultsStore::writeFile(const DefaultsValue::Map& values)
{
    if (!m_writable) {
        report(QStringLiteral("not writing %1: the unreadable file there is kept").arg(shown(m_path)));
        return false;
    }
    json::Value entries = json::Value::object();
    for (auto it = values.begin(); it != values.end(); ++it) entries[it.key().toStdString()] = it.value().toJson();
    const json::Value root{{"version", kFileVersion}, {"values", std::move(entries)}};
    const QByteArray bytes = QByteArray::fromStdString(root.dump(2)) + '\n';
    // The same bound as in load(), so that the store does not write a file it would refuse as too
    // large at the next start.
    if (bytes.size() > kLargestFile) {
        report(QStringLiteral("not writing %1: larger than %2 MiB").arg(shown(m_path)).arg(kLargestFile >> 20));
        return false;
    }

    if (const Outcome<> written = AtomicFileWriter::write(m_path, bytes); !written) {
        report(written.error().message);
        return false;
    }
    return true;
}

// Returns a copy, so the result stays valid after the lock is released and the map changes.
std::optional<DefaultsValue> DefaultsStore::value(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd()) return std::nullopt;
    return *it;
}

// Like the other typed getters, takes no lock of its own, as value() does. An empty result means
// either no such key or a value toBool() gives nothing for; contains() tells the two apart.
std::optional<bool> DefaultsStore::boolValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toBool() : std::nullopt;
}

std::optional<qint64> DefaultsStore::integerValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toInteger() : std::nullopt;
}

std::optional<double> DefaultsStore::numberValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toNumber() : std::nullopt;
}

std::optional<QString> DefaultsStore::textValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toText() : std::nullopt;
}

std::optional<QByteArray> DefaultsStore::dataValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toData() : std::nullopt;
}

std::optional<DefaultsValue::List> DefaultsStore::listValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toList() : std::nullopt;
}

std::optional<DefaultsValue::Map> DefaultsStore::mapValue(const QString& key) const
{
    const auto v = value(key);
    return v ? v->toMap() : std::nullopt;
}

bool DefaultsStore::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

QStringList DefaultsStore::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_values.keys();
}

bool DefaultsStore::set(const QString& key, const DefaultsValue& value)
{
    // JSON has no text for NaN or infinity; dump would write null in its place.
    if (!value.isStorable()) {
        report(QStringLiteral("not storing \"%1\": a number that is not finite").arg(key));
        return false;
    }
    {
        // Held across the file write too: two threads setting different keys would otherwise start
        // from the same map, and the later write would drop the earlier key.
        QMutexLocker lock(&m_mutex);
        // The file holds it already: the same value set at every start costs no write.
        const auto held = m_values.constFind(key);
        // With writing off, even an equal value goes on to writeFile, so that the caller gets
        // false rather than a success the file does not back.
        if (!m_writable || held == m_values.constEnd() || *held != value) {
            DefaultsValue::Map next = m_values;
            next.insert(key, value);
            if (!writeFile(next)) return false;
            m_values = std::move(next);
        }
    }
    // Outside the lock, so a directly connected slot can read the store. Sent even when the value
    // was equal and nothing was written.
    emit valueChanged(key);
    return true;
}

bool DefaultsStore::remove(const QString& key)
{
    {
        QMutexLocker lock(&m_mutex);
        // An absent key counts as removed: true, with no write and no signal, even when the store
        // is not writable.
        if (!m_values.contains(key)) return true;
        DefaultsValue::Map next = m_values;
        next.remove(key);
        if (!writeFile(next)) return false;
        m_values = std::move(next);
    }
    emit valueChanged(key);
    return true;
}

} // namespace ornivel
