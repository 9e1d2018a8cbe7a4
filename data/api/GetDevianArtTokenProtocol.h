#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// The art-community access token, for every later browse and tag search.
class GetDevianArtTokenProtocol {
public:
    virtual ~GetDevianArtTokenProtocol() = default;

    virtual void execute(DevianArtTokenCompletion completion) = 0;
};

} // namespace ornivel
