/*
 * Declares the stored properties of a what's-new entry, from which its schema and row conversions
 * are derived.
 */
#include "data/storage/StoredWhatsNewFeature.h"

namespace ornivel {

const ObjectMapping<StoredWhatsNewFeature>& StoredWhatsNewFeature::mapping()
{
    using S = StoredWhatsNewFeature;
    // The id is the primary key and the one property that cannot be absent. The upload date is
    // kept as text, so it is neither parsed nor checked as a date here.
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredWhatsNewFeature"))
                                    .primaryKey(QStringLiteral("id"), &S::id)
                                    .property(QStringLiteral("featureTitle"), &S::featureTitle)
                                    .property(QStringLiteral("featureDescription"), &S::featureDescription)
                                    .property(QStringLiteral("version"), &S::version)
                                    .property(QStringLiteral("uploadDate"), &S::uploadDate)
                                    .property(QStringLiteral("videoPath"), &S::videoPath)
                                    .property(QStringLiteral("thumbnail"), &S::thumbnail)
                                    .property(QStringLiteral("enableUponAppOpen"), &S::enableUponAppOpen);
    return mapping;
}

} // namespace ornivel
