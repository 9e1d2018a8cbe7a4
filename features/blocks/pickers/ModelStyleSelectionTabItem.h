#pragma once

#include "data/records/GeneralModelStyleSelectionTab.h"
#include "ui/views/TabbedHorizontalCollectionDataSource.h"

namespace ornivel {

// A picker tab as an item of the tab strip: titled by its raw value, with a separator after "All".
class ModelStyleSelectionTabItem : public TabbedHorizontalCollectionDataSource {
public:
    explicit ModelStyleSelectionTabItem(GeneralModelStyleSelectionTab tab) : tab(tab) {}

    QString title() const override;
    bool showsTrailingSeparator() const override { return tab == GeneralModelStyleSelectionTab::all; }

    const GeneralModelStyleSelectionTab tab;
};

} // namespace ornivel
