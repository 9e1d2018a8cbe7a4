#pragma once

#include "data/records/Community.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace ornivel {

class CollectionView;

// The text-to-image home's community strip: one card per remote community, read live. The card
// ("CommunityCell") belongs to the app shell, which installs how a card is shown.
class CommunityView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kCellNib = QStringLiteral("CommunityCell");
    static constexpr double kItemWidth = 330;
    static constexpr double kItemHeight = 104; // room for a name and a member text of two lines each

    using CellConfigurer = std::function<void(CollectionViewCell& cell, const Community& community)>;
    static void setCellConfigurer(CellConfigurer configure);

    explicit CommunityView(QWidget* parent = nullptr);

    CollectionView* communityCollectionView() const { return m_communityCollectionView; }
    static QList<Community> communities();

    virtual void commonInit();
    virtual void setupCollectionView();
    // Shows the strip only when there is a community to show.
    void reload();

    // CollectionViewDataSource, CollectionViewDelegate
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    std::optional<QMarginsF> insetForSection(CollectionView&, int) override;

private:
    CollectionView* m_communityCollectionView = nullptr;
};

} // namespace ornivel
