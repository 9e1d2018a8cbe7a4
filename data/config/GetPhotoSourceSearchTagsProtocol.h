#pragma once

#include "data/records/Keyword.h"

#include <optional>

namespace ornivel {

// Remote configuration "Gallery_Keywords" as the default search tags of the web picture sources;
// none while there is no configuration or the value does not decode. Read synchronously, anew on
// every call; never fails.
class GetPhotoSourceSearchTagsProtocol {
public:
    virtual ~GetPhotoSourceSearchTagsProtocol() = default;
    virtual std::optional<Keyword> execute() const = 0;
};

} // namespace ornivel
