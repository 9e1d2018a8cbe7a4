#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// Art-community tag names that match what the user has typed.
class SearchDevianArtKeywordSuggestionsProtocol {
public:
    virtual ~SearchDevianArtKeywordSuggestionsProtocol() = default;

    virtual void execute(const QString& query, const QString& accessToken, DevianArtSuggestionsCompletion completion) = 0;
};

} // namespace ornivel
