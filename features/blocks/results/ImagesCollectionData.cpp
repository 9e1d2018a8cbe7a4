/*
 * Groups result pictures around one selected index: customisation acts on the selected picture
 * alone, while the path and flag getters walk the whole group. The getters build new containers
 * from the paths now shown, so results taken before applyCustomization can name a path that is no
 * longer shown.
 */
#include "features/blocks/results/ImagesCollectionData.h"

#include <QUuid>

namespace ornivel {

ImagesCollectionData ImagesCollectionData::init(ImageDataWrapper first)
{
    ImagesCollectionData collection;
    collection.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    collection.imageWrappers.append(std::move(first));
    collection.selectedIndex = 0;
    return collection;
}

bool ImagesCollectionData::applyCustomization(ResultCustomizationType type, const QString& processedImagePath)
{
    // Qt lists must not be indexed out of range; an empty group is turned away too, as 0 >= 0.
    if (selectedIndex < 0 || selectedIndex >= imageWrappers.size())
        return false;
    imageWrappers[selectedIndex].imageProvider.applyCustomization(type, processedImagePath);
    return true;
}

QList<QString> ImagesCollectionData::processedImagePaths() const
{
    QList<QString> paths;
    paths.reserve(imageWrappers.size());
    for (const ImageDataWrapper& wrapper : imageWrappers)
        paths.append(wrapper.imageProvider.processedImagePath);
    return paths;
}

QMap<QString, bool> ImagesCollectionData::variationFlags() const
{
    QMap<QString, bool> flags;
    // insert replaces the value of an existing key, which lets the later picture decide.
    for (const ImageDataWrapper& wrapper : imageWrappers)
        flags.insert(wrapper.imageProvider.processedImagePath, wrapper.imageProvider.variationData.has_value());
    return flags;
}

QMap<QString, bool> ImagesCollectionData::imageRemixFlags() const
{
    QMap<QString, bool> flags;
    for (const ImageDataWrapper& wrapper : imageWrappers)
        flags.insert(wrapper.imageProvider.processedImagePath, wrapper.imageProvider.isImageRemixApplied);
    return flags;
}

} // namespace ornivel
