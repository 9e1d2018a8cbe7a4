#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// A picture downloaded by its address; no picture when that fails.
class DownloadOnlineAssetProtocol {
public:
    virtual ~DownloadOnlineAssetProtocol() = default;

    virtual void execute(const QString& urlString, OnlineImageCompletion completion) = 0;
};

} // namespace ornivel
