#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// One page of art-community results for a tag, from an offset.
class SearchDevianArtProtocol {
public:
    virtual ~SearchDevianArtProtocol() = default;

    virtual void execute(qint64 offset, const QString& tag, const QString& accessToken, DevianArtBrowseCompletion completion) = 0;
};

} // namespace ornivel
