/*
 * Declares a strip that is widget, data source and collection delegate in one. Its names and
 * selected index are plain public fields, which the collection callbacks read when they run.
 */
#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"

#include <QStringList>
#include <QWidget>

namespace ornivel {

class CollectionView;
class GenreCollectionDelegate;

// The horizontal strip of catalogue categories; the chosen one is underlined.
class GenreCollectionView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    explicit GenreCollectionView(QWidget* parent = nullptr);
    ~GenreCollectionView() override;

    // Not owned: whoever sets it must clear it before the delegate is destroyed.
    GenreCollectionDelegate* delegate = nullptr; // weak
    // Changing the names or the index redraws nothing by itself; call reloadData afterwards.
    QStringList dataset;
    // Not checked against the dataset: an index outside it leaves every category without an
    // underline.
    int selectedIndex = 0;
    CollectionView* genreCollectionView() const { return m_collection; }
    void reloadData();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    virtual void setupCollectionView();

private:
    CollectionView* m_collection = nullptr;
};

} // namespace ornivel
