#pragma once

#include <QString>

namespace ornivel {

// One tab of a TabbedHorizontalCollectionView: its title, shown as it stands (no lookup), and
// whether a separator line follows it.
class TabbedHorizontalCollectionDataSource {
public:
    virtual ~TabbedHorizontalCollectionDataSource() = default;

    virtual QString title() const = 0;
    virtual bool showsTrailingSeparator() const = 0;
};

} // namespace ornivel
