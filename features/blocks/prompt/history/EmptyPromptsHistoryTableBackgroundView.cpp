/*
 * Fills the shared empty-list view with a picture, a heading and a line of advice, both texts
 * localized, as soon as it is constructed.
 */
#include "features/blocks/prompt/history/EmptyPromptsHistoryTableBackgroundView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"

namespace ornivel {

EmptyPromptsHistoryTableBackgroundView::EmptyPromptsHistoryTableBackgroundView()
{
    setObjectName(QStringLiteral("EmptyPromptsHistoryTableBackgroundView"));
    configure(ImageAssets::named(QStringLiteral("emptyPromptHistory")), localized(QStringLiteral("Nothing here yet")),
              localized(QStringLiteral("Your prompts appear here once you use them.")));
}

} // namespace ornivel
