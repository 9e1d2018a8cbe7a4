#pragma once

#include "data/records/Mode.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace ornivel {

// The remote list of remix modes, read afresh on every use (empty when missing or unreadable),
// and the addresses of their pictures under the asset host.
class ModeCatalogue {
public:
    static QList<Mode> modes();
    // The entry at row, none when the list changed under the caller.
    static std::optional<Mode> at(qsizetype row);
    // The first entry with this parameter; entries without one never match.
    static std::optional<Mode> withParameter(const QString& parameter);
    static QUrl pictureAddress(const std::optional<QString>& path);
};

} // namespace ornivel
