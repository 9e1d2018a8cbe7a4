#pragma once

#include <QString>

#include <functional>

namespace ornivel {

// One height a sheet can rest at. Medium is half of the largest height a sheet can take, large
// is that largest height, a custom detent computes its height from it.
class SheetDetent {
public:
    using Resolver = std::function<double(double maximumHeight)>;

    static inline const QString kMedium = QStringLiteral("medium");
    static inline const QString kLarge = QStringLiteral("large");

    static SheetDetent medium();
    static SheetDetent large();
    static SheetDetent custom(const QString& identifier, Resolver resolver);
    static SheetDetent custom(const QString& identifier, double height);

    QString identifier() const { return m_identifier; }
    // Clamped to 0..maximumHeight; a height that is not a finite number counts as the maximum.
    double resolvedHeight(double maximumHeight) const;

    // Detents are told apart by their identifiers.
    bool operator==(const SheetDetent& other) const { return m_identifier == other.m_identifier; }

private:
    SheetDetent(QString identifier, Resolver resolver) : m_identifier(std::move(identifier)), m_resolver(std::move(resolver)) {}

    QString m_identifier;
    Resolver m_resolver;
};

} // namespace ornivel
