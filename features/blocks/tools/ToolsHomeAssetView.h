#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"

#include <QPointer>
#include <QWidget>

namespace ornivel {

class CollectionView;

// The face-swap home's grid of placeholder tiles: one wide banner, then square tiles two to a row.
// Its height follows its content.
class ToolsHomeAssetView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kInteritemSpacing = 15;
    static constexpr double kLineSpacing = 15;

    explicit ToolsHomeAssetView(QWidget* parent = nullptr);

    int dataSouce() const { return m_dataSouce; }
    CollectionView* assetCollectionView() const;

    // Item sizes: half = (width - left - right inset - spacing) / 2, whole points; the first item
    // is the whole width wide and half + half / 2 high, every other one half by half.
    static QSizeF itemSize(double width, double leftInset, double rightInset, double interitemSpacing, int index);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath& path) override;

private:
    void commonInit();
    void setupCollectionView();

    int m_dataSouce = 10;
    QPointer<CollectionView> m_assetCollectionView;
};

} // namespace ornivel
