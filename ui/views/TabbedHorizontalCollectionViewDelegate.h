#pragma once

#include "ui/views/TabbedHorizontalCollectionDataSource.h"

#include <memory>

namespace ornivel {

// Hears the taps of a tab strip. The tab is handed over as shared, so the delegate may replace
// the strip's tabs while it handles one.
class TabbedHorizontalCollectionViewDelegate {
public:
    virtual ~TabbedHorizontalCollectionViewDelegate() = default;

    virtual void didSelectTab(std::shared_ptr<const TabbedHorizontalCollectionDataSource> tab) = 0;
};

} // namespace ornivel
