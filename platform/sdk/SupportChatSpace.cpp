/*
 * Gives each chat space the text that SupportChat::present() logs.
 */
#include "platform/sdk/SupportChatSpace.h"

namespace ornivel {

QString supportChatSpaceName(SupportChatSpace space)
{
    switch (space) {
    case SupportChatSpace::helpCenter: return QStringLiteral("helpCenter");
    case SupportChatSpace::messages: return QStringLiteral("messages");
    }
    // Reached by a number outside the enumerators, such as 3.
    return {};
}

} // namespace ornivel
