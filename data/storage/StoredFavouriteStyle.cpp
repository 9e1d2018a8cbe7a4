/*
 * Converts a catalogue style to a stored favourite and back, and describes the stored form to the
 * object store. The feature is supplied beside the style when the copy is made and is dropped
 * again by toStyle, so a caller that needs it must read it from the stored object. A field missing
 * from the constructor, toStyle or the mapping would not survive being saved and read.
 */
#include "data/storage/StoredFavouriteStyle.h"

namespace ornivel {

StoredFavouriteStyle::StoredFavouriteStyle(const Style& style, const QString& featureType)
    : featureType(featureType),
      styleIdentifier(style.id),
      styleId(style.style_id),
      styleName(style.style_name),
      styleThumb(style.style_thumb),
      initPrompt(style.init_prompt),
      initNegPrompt(style.init_neg_prompt),
      isPopular(style.isPopular)
{
}

Style StoredFavouriteStyle::toStyle() const
{
    Style style;
    // The id is copied both ways without a substitute value, so it comes back exactly as it was
    // stored.
    style.id = styleIdentifier;
    style.style_id = styleId;
    style.style_name = styleName;
    style.style_thumb = styleThumb;
    style.init_prompt = initPrompt;
    style.init_neg_prompt = initNegPrompt;
    style.isPopular = isPopular;
    return style;
}

const ObjectMapping<StoredFavouriteStyle>& StoredFavouriteStyle::mapping()
{
    using S = StoredFavouriteStyle;
    // A function-local static: it is built once, on the first call, and later calls share the same
    // object.
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredFavouriteStyle"))
                                    .property(QStringLiteral("featureType"), &S::featureType)
                                    .property(QStringLiteral("styleIdentifier"), &S::styleIdentifier)
                                    .property(QStringLiteral("styleId"), &S::styleId)
                                    .property(QStringLiteral("styleName"), &S::styleName)
                                    .property(QStringLiteral("styleThumb"), &S::styleThumb)
                                    .property(QStringLiteral("initPrompt"), &S::initPrompt)
                                    .property(QStringLiteral("initNegPrompt"), &S::initNegPrompt)
                                    .property(QStringLiteral("isPopular"), &S::isPopular)
                                    // Favourites are read by feature, and removed by feature and identifier.
                                    .index({QStringLiteral("featureType"), QStringLiteral("styleIdentifier")});
    return mapping;
}

} // namespace ornivel
