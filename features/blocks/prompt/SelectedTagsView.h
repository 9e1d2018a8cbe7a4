/*
 * Declares a row that is data source and delegate of its own collection and delegate of its chips,
 * so the chips' taps come back to it before they go on to the outside. It holds the keywords it
 * shows but does not remove one itself.
 */
#pragma once

#include "features/blocks/prompt/SelectedTagCellDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"

#include <QStringList>
#include <QWidget>

namespace ornivel {

class CollectionView;
class Label;
class SelectedTagViewDelegate;

// The row of chosen keywords, each a chip with a cross; a hint stands there while none is chosen.
class SelectedTagsView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate, public SelectedTagCellDelegate {
    Q_OBJECT
public:
    explicit SelectedTagsView(QWidget* parent = nullptr);
    ~SelectedTagsView() override;

    SelectedTagViewDelegate* delegate = nullptr; // weak
    // In the order shown; a chip's index is its position here. Call reloadTags() after changing
    // it.
    QStringList dataset;
    Label* helpingLabel() const { return m_helpingLabel; }
    CollectionView* tagsCollectionView() const { return m_collection; }
    void reloadTags();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath& path) override;
    void didTapRemove(int index) override;

protected:
    virtual void setupCollectionView();

private:
    Label* m_helpingLabel = nullptr;
    // Made in the constructor with this view as its parent, which deletes it.
    CollectionView* m_collection = nullptr;
};

} // namespace ornivel
