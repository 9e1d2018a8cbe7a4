/*
 * Declares a screen that is the data source and delegate of its own grid of tutorial cards. A
 * caller creates it, fills in the title and the tutorials, and then shows it; these are plain
 * fields, so assigning them later does not by itself refresh what is on screen.
 */
#pragma once

#include "data/records/Tutorials.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <QList>

namespace ornivel {

class CollectionView;

// All tutorial videos of one feature as a grid of cards, two to a row.
class FeatureTutorialViewController : public BaseViewController, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    // Card height divided by card width: 100 wide is 145 high.
    static constexpr double kHeightToWidth = 1.45;

    FeatureTutorialViewController();

    QString featureTitle;
    QList<Tutorials> tutorials;

    CollectionView* featureCollectionView() const { return m_featureCollectionView; }
    virtual void setupCollectionView();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& collection, const IndexPath&) override;
    // Has to stay zero while sizeForItem hands out half the width.
    std::optional<double> minimumInteritemSpacing(CollectionView&, int) override { return 0; }
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    CollectionView* m_featureCollectionView = nullptr;
};

} // namespace ornivel
