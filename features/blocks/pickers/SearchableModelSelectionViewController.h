#pragma once

#include "data/records/FeatureType.h"
#include "data/records/Model.h"
#include "features/blocks/pickers/ModelSelectionDelegate.h"
#include "features/blocks/pickers/ModelStyleSelectionBaseViewController.h"
#include "features/blocks/controls/unclipModelUpdateVCDelagate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <memory>
#include <optional>

namespace ornivel {

class SearchableModelSelectionViewModel;

// The model picker: the feature's models under the three tabs, with search, hearts and a frame
// on the host's model. A model that cannot use a reference image, picked while the host has one,
// waits for the user's answer in the confirmation sheet.
class SearchableModelSelectionViewController : public ModelStyleSelectionBaseViewController,
                                               public unclipModelUpdateVCDelagate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("ModelStyleSelection");
    static inline const QString storyboardIdentifier = QStringLiteral("SearchableModelSelectionViewController");

    SearchableModelSelectionViewController();
    ~SearchableModelSelectionViewController() override;

    // The configured picker, not yet presented: a large sheet with a grabber.
    static std::shared_ptr<SearchableModelSelectionViewController> instantiate(FeatureType featureType,
                                                                               std::optional<Model> selectedModel,
                                                                               bool isUnclipImageSelected,
                                                                               ModelSelectionDelegate* delegate);
    // What instantiate does to a picker made by the storyboard; call before it is presented.
    void setup(FeatureType featureType, std::optional<Model> selectedModel, bool isUnclipImageSelected,
               ModelSelectionDelegate* delegate);

    std::shared_ptr<SearchableModelSelectionViewModel> viewModel;
    WeakDelegate<ModelSelectionDelegate> delegate;
    std::optional<Model> selectionModelHolderForUnclipRemovalConfirmation;

    void setupViews() override;
    virtual void presentUnclipModelUpdate();

    void configureCell(ModelStyleItemCollectionViewCell* cell, qsizetype row);
    void handleSelection(qsizetype row);
    void deliverSelection(const Model& model);
    void deliverSelectionRemovingUnclipImage(const Model& model);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;
    void didConfirmModelUpdate() override;

protected:
    FilterItemsParameters* filterParameters() override;
    void applyFilter() override;
    bool toggleFavouriteAt(int row, bool isFavourite) override;
};

} // namespace ornivel
