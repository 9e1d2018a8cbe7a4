#pragma once

#include "data/network/OrnivelError.h"
#include "data/network/ReplyBody.h"
#include "platform/core/Image.h"
#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace ornivel {

// What the generation, enhancement and feedback clients hand back. Each completion runs exactly
// once: synchronously, before the call returns, when the call refuses its input; otherwise later,
// on the main thread.
using ImageResult = Result<Image, OrnivelError>;
using ImageCompletion = std::function<void(ImageResult)>;

using PromptResult = Result<QString, OrnivelError>;
using PromptCompletion = std::function<void(PromptResult)>;

using DataResult = Result<QByteArray, OrnivelError>;
using DataCompletion = std::function<void(DataResult)>;

// A reply kept as the file it was written to as it arrived, or in memory when that file could
// not take it.
using FileResult = Result<ReplyBody, OrnivelError>;
using FileCompletion = std::function<void(FileResult)>;

// None when the service took the submission; otherwise why it did not.
using FeedbackCompletion = std::function<void(std::optional<OrnivelError>)>;

} // namespace ornivel
