/*
 * Keeps the remote catalogue's styles in the local database and gives them back as the app's
 * records. The two forms differ in which fields may be absent, so the conversions fill gaps with
 * defaults, and a style can come back slightly changed. CatalogueCache does the database work for
 * replaceAll() and loadAll().
 */
#include "data/storage/StoredStyle.h"

#include "data/storage/CatalogueCache.h"

namespace ornivel {

// The stored prompts cannot be absent, so a style without init_prompt comes back from toStyle()
// with one that is present but empty.
StoredStyle::StoredStyle(const Style& style)
    : id(style.id),
      style_id(style.style_id),
      style_name(style.style_name),
      style_thumb(style.style_thumb),
      init_prompt(style.init_prompt.value_or(QString())),
      init_neg_prompt(style.init_neg_prompt.value_or(QString())),
      isPopular(style.isPopular)
{
}

Style StoredStyle::toStyle() const
{
    Style style;
    style.id = id;
    // After this an absent style_id can no longer be told from a stored 0.
    style.style_id = style_id.value_or(0);
    style.style_name = style_name.value_or(QString());
    style.style_thumb = style_thumb.value_or(QString());
    style.init_prompt = init_prompt;
    style.init_neg_prompt = init_neg_prompt;
    style.isPopular = isPopular;
    return style;
}

bool StoredStyle::replaceAll(const QList<Style>& styles)
{
    return CatalogueCache::replaceAll<StoredStyle>(styles, QStringLiteral("StoredStyle.replaceAll(with:)"));
}

QList<Style> StoredStyle::loadAll()
{
    return CatalogueCache::loadAll(&StoredStyle::toStyle, QStringLiteral("StoredStyle.loadAll()"));
}

const ObjectMapping<StoredStyle>& StoredStyle::mapping()
{
    using S = StoredStyle;
    // Here id is an ordinary property, not a primary key.
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredStyle"))
                                    .property(QStringLiteral("id"), &S::id)
                                    .property(QStringLiteral("style_id"), &S::style_id)
                                    .property(QStringLiteral("style_name"), &S::style_name)
                                    .property(QStringLiteral("style_thumb"), &S::style_thumb)
                                    .property(QStringLiteral("init_prompt"), &S::init_prompt)
                                    .property(QStringLiteral("init_neg_prompt"), &S::init_neg_prompt)
                                    .property(QStringLiteral("isPopular"), &S::isPopular);
    return mapping;
}

} // namespace ornivel
