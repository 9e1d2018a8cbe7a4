#pragma once

#include "platform/core/Image.h"

#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

// Downloads one picture by address (http or https only). The completion runs once, on the main
// thread; nothing when the address is refused, the download fails or the data is no picture.
class DownloadOnlineAssetProtocol {
public:
    using Completion = std::function<void(std::optional<Image>)>;

    virtual ~DownloadOnlineAssetProtocol() = default;
    virtual void execute(const QString& urlString, Completion completion) = 0;
};

} // namespace ornivel
