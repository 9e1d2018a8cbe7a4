/*
 * Declares the three stored properties of a textual-onboarding entry, from which its schema and
 * row conversions are derived.
 */
#include "data/storage/StoredTextualOnboarding.h"

namespace ornivel {

const ObjectMapping<StoredTextualOnboarding>& StoredTextualOnboarding::mapping()
{
    using S = StoredTextualOnboarding;
    // With no primary key and every property optional, a row may lack even its feature_id.
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredTextualOnboarding"))
                                    .property(QStringLiteral("feature_id"), &S::feature_id)
                                    .property(QStringLiteral("descriptionText"), &S::descriptionText)
                                    .property(QStringLiteral("enable_onboarding"), &S::enable_onboarding);
    return mapping;
}

} // namespace ornivel
