#include "features/blocks/prompt/history/EmptyPromptsHistoryTableBackgroundView.h"

#include "platform/kit/ImageAssets.h"
#include "platform/kit/Localizable.h"

namespace ornivel {

EmptyPromptsHistoryTableBackgroundView::EmptyPromptsHistoryTableBackgroundView(const QString& message)
{
    setObjectName(QStringLiteral("EmptyPromptsHistoryTableBackgroundView"));
    configure(ImageAssets::named(QStringLiteral("emptyPromptHistory")), localized(QStringLiteral("Nothing here yet")),
              message.isEmpty() ? localized(QStringLiteral("Your prompts appear here once you use them.")) : message);
}

} // namespace ornivel
