#pragma once

namespace ornivel {

// The feature that opened the photo lab; it only picks which analytics events are logged.
enum class PhotoLabParent { Remix, PromptGenerator, inPaint, unclip };

} // namespace ornivel
