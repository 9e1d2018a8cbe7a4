/*
 * Converts inspirations between the catalogue record and the cached form, and lets CatalogueCache
 * replace or load the whole set. The record has plain values where the stored form has optionals,
 * so reading fills the gaps with defaults. The seed is unsigned in the record but signed in
 * storage, and both conversions guard that change of type.
 */
#include "data/storage/StoredInspiration.h"

#include "data/storage/CatalogueCache.h"

#include <limits>

namespace ornivel {

namespace {
// 9223372036854775807, the upper bound applied before a seed is cast to the signed type. Without
// it a seed one higher would turn negative and then read back as 0.
constexpr quint64 largestSignedSeed = quint64(std::numeric_limits<qint64>::max());
}

StoredInspiration::StoredInspiration(const Inspiration& inspiration)
    : inspiration_id(inspiration.inspiration_id),
      prompt(inspiration.prompt),
      inspiration_thumb(inspiration.inspiration_thumb),
      style_id(inspiration.style_id),
      aspect_ratio(inspiration.aspect_ratio),
      seed(qint64(std::min(inspiration.seed.value_or(0), largestSignedSeed))),
      uniqueStyleID(inspiration.id)
{
}

Inspiration StoredInspiration::toInspiration() const
{
    Inspiration inspiration;
    inspiration.inspiration_id = inspiration_id.value_or(0);
    inspiration.prompt = prompt.value_or(QString());
    inspiration.inspiration_thumb = inspiration_thumb.value_or(QString());
    inspiration.style_id = style_id.value_or(0);
    inspiration.aspect_ratio = aspect_ratio.value_or(QString());
    // The negative case is removed before the cast, since -1 cast directly to quint64 would become
    // 18446744073709551615.
    inspiration.seed = quint64(std::max<qint64>(seed.value_or(0), 0));
    inspiration.id = uniqueStyleID.value_or(0);
    return inspiration;
}

bool StoredInspiration::replaceAll(const QList<Inspiration>& inspirations)
{
    return CatalogueCache::replaceAll<StoredInspiration>(inspirations, QStringLiteral("StoredInspiration.replaceAll(with:)"));
}

QList<Inspiration> StoredInspiration::loadAll()
{
    // The member pointer names both the stored type and the conversion to the record, so no
    // template argument is written here as it is in replaceAll.
    return CatalogueCache::loadAll(&StoredInspiration::toInspiration, QStringLiteral("StoredInspiration.loadAll()"));
}

const ObjectMapping<StoredInspiration>& StoredInspiration::mapping()
{
    using S = StoredInspiration;
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredInspiration"))
                                    .property(QStringLiteral("inspiration_id"), &S::inspiration_id)
                                    .property(QStringLiteral("prompt"), &S::prompt)
                                    .property(QStringLiteral("inspiration_thumb"), &S::inspiration_thumb)
                                    .property(QStringLiteral("style_id"), &S::style_id)
                                    .property(QStringLiteral("aspect_ratio"), &S::aspect_ratio)
                                    .property(QStringLiteral("seed"), &S::seed)
                                    .property(QStringLiteral("uniqueStyleID"), &S::uniqueStyleID);
    return mapping;
}

} // namespace ornivel
