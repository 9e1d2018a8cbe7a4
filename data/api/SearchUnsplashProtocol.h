#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// One page of a stock-photo search.
class SearchUnsplashProtocol {
public:
    virtual ~SearchUnsplashProtocol() = default;

    virtual void execute(qint64 page, const QString& query, UnsplashCompletion completion) = 0;
};

} // namespace ornivel
