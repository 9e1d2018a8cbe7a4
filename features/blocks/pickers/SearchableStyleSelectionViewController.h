#pragma once

#include "data/records/FeatureType.h"
#include "data/records/Style.h"
#include "features/blocks/pickers/ModelStyleSelectionBaseViewController.h"
#include "features/blocks/pickers/StyleSelectionDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <memory>
#include <optional>

namespace ornivel {

class SearchableStyleSelectionViewModel;

// The style picker: the feature's styles under the three tabs, with search, hearts and a frame
// on the host's style; the entry with id 0 is drawn as the plain no-style card.
class SearchableStyleSelectionViewController : public ModelStyleSelectionBaseViewController {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("ModelStyleSelection");
    static inline const QString storyboardIdentifier = QStringLiteral("SearchableStyleSelectionViewController");

    SearchableStyleSelectionViewController();
    ~SearchableStyleSelectionViewController() override;

    // The configured picker, not yet presented: a large sheet with a grabber.
    static std::shared_ptr<SearchableStyleSelectionViewController> instantiate(FeatureType featureType,
                                                                               std::optional<Style> selectedStyle,
                                                                               StyleSelectionDelegate* delegate);
    // What instantiate does to a picker made by the storyboard; call before it is presented.
    void setup(FeatureType featureType, std::optional<Style> selectedStyle, StyleSelectionDelegate* delegate);

    std::shared_ptr<SearchableStyleSelectionViewModel> viewModel;
    WeakDelegate<StyleSelectionDelegate> delegate;

    void setupViews() override;
    virtual CollectionViewCell* makeNoStyleCell(CollectionView& view, const IndexPath& path);
    virtual CollectionViewCell* makeStyleCell(CollectionView& view, const IndexPath& path);
    void handleSelection(qsizetype row);
    void deliverSelection(const Style& style);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    FilterItemsParameters* filterParameters() override;
    void applyFilter() override;
    bool toggleFavouriteAt(int row, bool isFavourite) override;
};

} // namespace ornivel
