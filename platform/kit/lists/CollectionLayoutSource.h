#pragma once

#include "platform/kit/base/IndexPath.h"

#include <QMarginsF>
#include <QSizeF>
#include <Qt>

#include <optional>

namespace ornivel {

// What a layout reads while it prepares: the visible size, the counts, and the sizes and spacings
// the delegate chooses. An absent answer leaves the layout's own setting in force.
class CollectionLayoutSource {
public:
    virtual ~CollectionLayoutSource() = default;

    virtual QSizeF boundsSize() const = 0;
    virtual QMarginsF contentInset() const { return {}; }
    virtual Qt::LayoutDirection layoutDirection() const { return Qt::LeftToRight; }

    virtual int numberOfSections() const = 0;
    virtual int numberOfItems(int section) const = 0;

    virtual std::optional<QSizeF> itemSize(const IndexPath&) const { return std::nullopt; }
    virtual std::optional<QMarginsF> sectionInset(int) const { return std::nullopt; }
    virtual std::optional<double> lineSpacing(int) const { return std::nullopt; }
    virtual std::optional<double> interitemSpacing(int) const { return std::nullopt; }
    virtual std::optional<QSizeF> headerSize(int) const { return std::nullopt; }
    virtual std::optional<QSizeF> footerSize(int) const { return std::nullopt; }
};

} // namespace ornivel
