#pragma once

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"

#include <QWidget>

namespace ornivel {

class CollectionView;
class Label;

// The inspirations of a start page (remix, inpainting): the heading "Inspirations" over a grid of
// 4:5 cards, as tall as its content, both hidden while the list is empty. A tapped card opens the
// inspiration sheet over the page; the sheet's try and a card's try button go to tryDelegate.
class InspirationGridSection : public QWidget,
                               public CollectionViewDataSource,
                               public CollectionViewDelegate,
                               public InspirationCellDelegate {
    Q_OBJECT
public:
    static constexpr double kGridInset = 16;
    static constexpr double kGridSpacing = 12;

    explicit InspirationGridSection(InspirationDelegate* tryDelegate, QWidget* parent = nullptr);

    CollectionView* collectionView() const { return m_collectionView; }
    Label* headingLabel() const { return m_heading; }
    // The card size for a grid of this width: two columns, 4:5.
    static QSizeF cardSize(double gridWidth);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& collection, const IndexPath&) override;
    void didSelectItem(CollectionView& collection, const IndexPath& path) override;
    void tryInspiration(const Inspiration& inspiration) override;

private:
    void fitHeight(double contentHeight);

    InspirationDelegate* m_tryDelegate; // the page; outlives this section
    Label* m_heading = nullptr;
    CollectionView* m_collectionView = nullptr;
};

} // namespace ornivel
