#pragma once

#include <QString>

namespace ornivel {

// Where the support chat opens.
enum class SupportChatSpace { helpCenter = 1, messages = 2 };

QString supportChatSpaceName(SupportChatSpace space);

} // namespace ornivel
