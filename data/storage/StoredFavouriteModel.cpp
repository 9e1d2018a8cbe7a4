/*
 * Converts a catalogue model to a stored favourite and back, and describes the stored form to the
 * object store. The constructor copies the model's fields next to the feature, toModel copies them
 * back without the feature, and the mapping ties each field to its stored name. A new field has to
 * be added in all three places, or it is lost on the way.
 */
#include "data/storage/StoredFavouriteModel.h"

namespace ornivel {

// A model with id 42 is stored under 42, one without an id under -1. Two models without an id in
// the same feature therefore share the same featureType and modelIdentifier.
StoredFavouriteModel::StoredFavouriteModel(const Model& model, const QString& featureType)
    : featureType(featureType),
      modelIdentifier(model.id.value_or(noIdentifier)),
      modelId(model.model_id),
      name(model.name),
      thumb(model.thumb),
      isHdrEnabled(model.isHdrEnabled),
      isStepsSliderEnabled(model.isStepsSliderEnabled),
      isUnclipEnabled(model.isUnclipEnabled),
      variateEnabled(model.variateEnabled),
      isPopular(model.isPopular),
      loadingTimer(model.loadingTimer)
{
}

Model StoredFavouriteModel::toModel() const
{
    Model model;
    // The trip back is not exact for a model without an id: it returns with id -1, not with an
    // empty one.
    model.id = modelIdentifier;
    model.model_id = modelId;
    model.name = name;
    model.thumb = thumb;
    model.isHdrEnabled = isHdrEnabled;
    model.isStepsSliderEnabled = isStepsSliderEnabled;
    model.isUnclipEnabled = isUnclipEnabled;
    model.variateEnabled = variateEnabled;
    model.isPopular = isPopular;
    model.loadingTimer = loadingTimer;
    return model;
}

const ObjectMapping<StoredFavouriteModel>& StoredFavouriteModel::mapping()
{
    using S = StoredFavouriteModel;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredFavouriteModel"))
                                    .property(QStringLiteral("featureType"), &S::featureType)
                                    .property(QStringLiteral("modelIdentifier"), &S::modelIdentifier)
                                    .property(QStringLiteral("modelId"), &S::modelId)
                                    .property(QStringLiteral("name"), &S::name)
                                    .property(QStringLiteral("thumb"), &S::thumb)
                                    .property(QStringLiteral("isHdrEnabled"), &S::isHdrEnabled)
                                    .property(QStringLiteral("isStepsSliderEnabled"), &S::isStepsSliderEnabled)
                                    .property(QStringLiteral("isUnclipEnabled"), &S::isUnclipEnabled)
                                    .property(QStringLiteral("variateEnabled"), &S::variateEnabled)
                                    .property(QStringLiteral("isPopular"), &S::isPopular)
                                    .property(QStringLiteral("loadingTimer"), &S::loadingTimer)
                                    .index({QStringLiteral("featureType"), QStringLiteral("modelIdentifier")});
    return mapping;
}

} // namespace ornivel
