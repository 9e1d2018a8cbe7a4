/*
 * Fills the background of an empty prompt history table, once, in the constructor: a picture, a
 * localized title and a localized hint go to the inherited configure().
 */
#include "features/prompt/EmptyPromptsHistoryTableBackgroundView.h"

#include "platform/kit/ImageAssets.h"
#include "platform/kit/Localizable.h"

namespace ornivel {

EmptyPromptsHistoryTableBackgroundView::EmptyPromptsHistoryTableBackgroundView()
{
    setObjectName(QStringLiteral("EmptyPromptsHistoryTableBackgroundView"));
    configure(ImageAssets::named(QStringLiteral("emptyPromptHistory")), localized(QStringLiteral("No prompts yet")),
              localized(QStringLiteral("The prompts you generate with appear here.")));
}

} // namespace ornivel
