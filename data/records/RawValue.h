#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace ornivel {

// Enumerations whose cases stand for fixed texts give one table, in declaration order, that
// serves both directions:
//
//   enum class CNMode { scribble, depth, openpose };
//   template <> struct RawValues<CNMode> {
//       static constexpr std::array table{std::pair{CNMode::scribble, "scribble"}, ...};
//   };
//
// rawValue(case) gives its text; fromRawValue<E>(text) the case whose text is exactly the one
// given (case-sensitive), or none; allCases<E>() every case in declaration order.
template <typename E>
struct RawValues;

template <typename E>
QString rawValue(E value)
{
    for (const auto& [entry, text] : RawValues<E>::table) {
        if (entry == value) return QString::fromLatin1(text);
    }
    return {};
}

template <typename E>
std::optional<E> fromRawValue(QStringView text)
{
    for (const auto& [entry, raw] : RawValues<E>::table) {
        if (text == QLatin1String(raw)) return entry;
    }
    return std::nullopt;
}

template <typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : RawValues<E>::table) cases.push_back(entry.first);
    return cases;
}

} // namespace ornivel
