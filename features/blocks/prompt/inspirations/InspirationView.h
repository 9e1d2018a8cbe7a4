#pragma once

#include "data/records/Inspiration.h"
#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QWidget>

namespace ornivel {

class Button;
class CollectionView;

// The text-to-image home's inspiration strip: the list shuffled once when the strip is made, and
// a see-all control that pushes the grid onto the delegate's navigation stack.
class InspirationView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    explicit InspirationView(QWidget* parent = nullptr);

    QList<Inspiration> inspirations;
    // Held weakly. The delegate is also the grid's delegate, and its screen's navigation stack
    // takes the grid, when it is a screen.
    void setDelegate(InspirationViewDelegate* delegate) { m_delegate.reset(delegate); }
    InspirationViewDelegate* delegate() const { return m_delegate.get(); }
    CollectionView* inspirationCollectionView() const { return m_inspirationCollectionView; }
    Button* seeAllButton() const { return m_seeAll; }

    virtual void commonInit();
    virtual void setupCollectionView();
    virtual void seeAllInspirations();

    // CollectionViewDataSource, CollectionViewDelegate
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    std::optional<QMarginsF> insetForSection(CollectionView&, int) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

private:
    WeakDelegate<InspirationViewDelegate> m_delegate;
    CollectionView* m_inspirationCollectionView = nullptr;
    Button* m_seeAll = nullptr;
};

} // namespace ornivel
