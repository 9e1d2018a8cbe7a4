#pragma once

#include "platform/defaults/DefaultsValue.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace ornivel {

// The app's small settings, flags and counters, kept as one JSON file in its configuration
// folder. Every value keeps its type across restarts; a typed read of a key that holds
// another type gives nothing. Every change is written through at once and atomically: a
// write that fails returns false and leaves both the file and the values as they were.
//
// A file that cannot be read or decoded is reported and set aside next to itself as
// "<name>.corrupt-<UTC time>", never overwritten; entries that still decode are kept. If it
// cannot even be set aside, the store refuses writes rather than replace it.
//
// Safe to use from any thread; valueChanged is emitted on the writing thread.
class DefaultsStore : public QObject {
    Q_OBJECT

public:
    // Opens the store kept at path; the file and its folder are created on the first write.
    explicit DefaultsStore(QString path, QObject* parent = nullptr);
    ~DefaultsStore() override;

    // $XDG_CONFIG_HOME/ornivel/defaults.json (~/.config/ornivel/defaults.json).
    static QString defaultPath();

    // The process-wide store at defaultPath(), opened on first use.
    static std::shared_ptr<DefaultsStore> standard();
    // Replaces the process-wide store (tests); null makes the next standard() open the default
    // file again. Returns the previous store.
    static std::shared_ptr<DefaultsStore> setStandard(std::shared_ptr<DefaultsStore> store);

    QString path() const { return m_path; }
    bool isWritable() const;

    std::optional<DefaultsValue> value(const QString& key) const;
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> numberValue(const QString& key) const;
    std::optional<QString> textValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<DefaultsValue::List> listValue(const QString& key) const;
    std::optional<DefaultsValue::Map> mapValue(const QString& key) const;

    bool contains(const QString& key) const;
    // Every key that holds a value, sorted.
    QStringList keys() const;

    // Stores the value under key, replacing whatever was there; a value equal to the one held
    // is announced but not written again. False when the file could not be written, or
    // the value holds a number that is not finite.
    bool set(const QString& key, const DefaultsValue& value);
    bool setBool(const QString& key, bool value) { return set(key, DefaultsValue(value)); }
    bool setInteger(const QString& key, qint64 value) { return set(key, DefaultsValue(value)); }
    bool setNumber(const QString& key, double value) { return set(key, DefaultsValue(value)); }
    bool setText(const QString& key, const QString& value) { return set(key, DefaultsValue(value)); }
    bool setData(const QString& key, const QByteArray& value) { return set(key, DefaultsValue(value)); }
    bool setList(const QString& key, const DefaultsValue::List& value) { return set(key, DefaultsValue(value)); }
    bool setMap(const QString& key, const DefaultsValue::Map& value) { return set(key, DefaultsValue(value)); }

    // Removes the key; true when it is gone (also when it was never there).
    bool remove(const QString& key);

signals:
    // After every successful set and every removal of a present key.
    void valueChanged(const QString& key);

private:
    void load();
    void setAside(const QString& reason);
    bool writeFile(const DefaultsValue::Map& values);

    const QString m_path;
    mutable QMutex m_mutex;
    DefaultsValue::Map m_values;
    bool m_writable = true;
};

} // namespace ornivel
