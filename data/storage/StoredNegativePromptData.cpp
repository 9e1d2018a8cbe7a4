/*
 * Converts a bookmarked negative prompt between the app's record and the form the database keeps,
 * and lists that form's stored properties. A save runs through the constructor and toRow(), a load
 * through fromRow() and toNegativePromptData().
 */
#include "data/storage/StoredNegativePromptData.h"

namespace ornivel {

StoredNegativePromptData::StoredNegativePromptData(const NegativePromptData& negativePromptData)
    : id(negativePromptData.id),
      creationTime(negativePromptData.creationTime),
      negativePromptText(negativePromptData.negativePromptText)
{
    // Each text is wrapped as a present optional, so a list built here has no absent entry.
    for (const QString& tag : negativePromptData.tags) tags.append(tag);
}

NegativePromptData StoredNegativePromptData::toNegativePromptData() const
{
    QStringList present;
    for (const std::optional<QString>& tag : tags) {
        // Later tags move up over an absent one: "a", absent, "b" reads as "a", "b".
        if (tag) present.append(*tag);
    }
    return NegativePromptData{id, creationTime, present, negativePromptText};
}

const ObjectMapping<StoredNegativePromptData>& StoredNegativePromptData::mapping()
{
    // Built once, on the first call; later calls share it.
    static const auto mapping = ObjectMapping<StoredNegativePromptData>(QStringLiteral("StoredNegativePromptData"))
                                    .primaryKey(QStringLiteral("id"), &StoredNegativePromptData::id)
                                    .property(QStringLiteral("creationTime"), &StoredNegativePromptData::creationTime)
                                    .property(QStringLiteral("tags"), &StoredNegativePromptData::tags)
                                    .property(QStringLiteral("negativePromptText"), &StoredNegativePromptData::negativePromptText)
                                    .index({QStringLiteral("negativePromptText")})
                                    .index({QStringLiteral("creationTime")});
    return mapping;
}

} // namespace ornivel
