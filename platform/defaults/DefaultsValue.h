#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

namespace ornivel {

// One value of the user-defaults store. It keeps its type: a Boolean is never read as an
// integer, an integer never as a number, a text never as data.
class DefaultsValue {
public:
    enum class Type { Boolean, Integer, Number, Text, Data, List, Map };
    using List = QList<DefaultsValue>;
    using Map = QMap<QString, DefaultsValue>;

    explicit DefaultsValue(bool value) : m_value(value) {}
    explicit DefaultsValue(int value) : m_value(qint64(value)) {}
    explicit DefaultsValue(qint64 value) : m_value(value) {}
    explicit DefaultsValue(double value) : m_value(value) {}
    explicit DefaultsValue(QString value) : m_value(std::move(value)) {}
    explicit DefaultsValue(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    explicit DefaultsValue(QByteArray value) : m_value(std::move(value)) {}
    explicit DefaultsValue(List value) : m_value(std::move(value)) {}
    explicit DefaultsValue(Map value) : m_value(std::move(value)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }

    // The value when it has that type, else nothing.
    std::optional<bool> toBool() const { return get<bool>(); }
    std::optional<qint64> toInteger() const { return get<qint64>(); }
    std::optional<double> toNumber() const { return get<double>(); }
    std::optional<QString> toText() const { return get<QString>(); }
    std::optional<QByteArray> toData() const { return get<QByteArray>(); }
    std::optional<List> toList() const { return get<List>(); }
    std::optional<Map> toMap() const { return get<Map>(); }

    // False when the value, or one inside it, is a number that is not finite: the file has
    // no form for it.
    bool isStorable() const;

    // The tagged form kept in the file: {"type": "integer", "value": 42}. Data is base64;
    // lists and maps hold tagged values.
    json::Value toJson() const;
    // Fails with a clear error for lists and maps nested deeper than maxDepth.
    static Result<DefaultsValue, json::Error> fromJson(const json::Value& value);

    static constexpr int maxDepth = 64;

    static QString typeName(Type type);

    bool operator==(const DefaultsValue& other) const { return m_value == other.m_value; }

private:
    template <typename T>
    std::optional<T> get() const
    {
        if (const T* value = std::get_if<T>(&m_value)) return *value;
        return std::nullopt;
    }

    // In the order of Type.
    std::variant<bool, qint64, double, QString, QByteArray, List, Map> m_value;
};

} // namespace ornivel
