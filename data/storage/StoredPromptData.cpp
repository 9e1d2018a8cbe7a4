/*
 * Carries a prompt-history entry between the app's record and its database form, field by field
 * and with nothing dropped. An absent negative prompt stays absent in both directions, unlike an
 * empty one.
 */
#include "data/storage/StoredPromptData.h"

namespace ornivel {

StoredPromptData::StoredPromptData(const PromptData& promptData)
    : id(promptData.id),
      creationTime(promptData.creationTime),
      promptText(promptData.promptText),
      negativePromptText(promptData.negativePromptText)
{
}

PromptData StoredPromptData::toPromptData() const&
{
    return PromptData{id, creationTime, promptText, negativePromptText};
}

// Chosen when the stored entry is a temporary or is passed through std::move: the time and texts
// are moved out instead of copied, so the entry's contents must not be relied on afterwards.
PromptData StoredPromptData::toPromptData() &&
{
    return PromptData{id, std::move(creationTime), std::move(promptText), std::move(negativePromptText)};
}

const ObjectMapping<StoredPromptData>& StoredPromptData::mapping()
{
    // The names given here identify the stored properties, so renaming a C++ field need not touch
    // them.
    static const auto mapping = ObjectMapping<StoredPromptData>(QStringLiteral("StoredPromptData"))
                                    .primaryKey(QStringLiteral("id"), &StoredPromptData::id)
                                    .property(QStringLiteral("creationTime"), &StoredPromptData::creationTime)
                                    .property(QStringLiteral("promptText"), &StoredPromptData::promptText)
                                    .property(QStringLiteral("negativePromptText"), &StoredPromptData::negativePromptText)
                                    // A save looks its text up; the history is read by creation time.
                                    .index({QStringLiteral("promptText")})
                                    .index({QStringLiteral("creationTime")});
    return mapping;
}

} // namespace ornivel
