#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// The results of a web image search, one page.
class SearchGoogleProtocol {
public:
    virtual ~SearchGoogleProtocol() = default;

    virtual void execute(const QString& query, GoogleCompletion completion) = 0;
};

} // namespace ornivel
