#pragma once

#include "data/network/OrnivelError.h"
#include "data/records/DevianArtCredentials.h"
#include "data/records/DevianArtResponse.h"
#include "data/records/GoogleAsset.h"
#include "data/records/TagResults.h"
#include "data/records/UnsplashResponse.h"
#include "platform/core/Image.h"
#include "platform/core/Result.h"

#include <QList>

#include <functional>
#include <optional>

namespace ornivel {

// What the web picture services hand back. Each completion runs exactly once, on the main thread.
using DevianArtTokenCompletion = std::function<void(Result<DevianArtCredentials, OrnivelError>)>;
using DevianArtBrowseCompletion = std::function<void(Result<DevianArtResponse, OrnivelError>)>;
// The tag names of a tag search; an absent list arrives as an empty one.
using DevianArtSuggestionsCompletion = std::function<void(Result<QList<TagResults>, OrnivelError>)>;
// No response and no error: the reply came but did not decode.
using UnsplashCompletion = std::function<void(Result<std::optional<UnsplashResponse>, OrnivelError>)>;
using GoogleCompletion = std::function<void(Result<QList<GoogleAsset>, OrnivelError>)>;
// No picture when the address, the transfer or the bytes were unusable.
using OnlineImageCompletion = std::function<void(std::optional<Image>)>;

} // namespace ornivel
