#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <concepts>

namespace ornivel {

// What the thumbnail row reads from the collection it shows: the paths in order, the selected
// index, and per path whether the picture is a variation or carries a remix. The row keeps a copy
// of the collection itself, so the requirements are a concept over that value.
template<class T>
concept CollectionRowChildDataSource = requires(const T& source) {
    { source.processedImagePaths() } -> std::convertible_to<QList<QString>>;
    { source.selectedIndex } -> std::convertible_to<qsizetype>;
    { source.variationFlags() } -> std::convertible_to<QMap<QString, bool>>;
    { source.imageRemixFlags() } -> std::convertible_to<QMap<QString, bool>>;
};

} // namespace ornivel
