#pragma once

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <QMarginsF>
#include <QSizeF>

namespace ornivel {

class CollectionView;

// Every inspiration in the remote order, two to a row; a tap opens the sheet, whose try hands the
// inspiration to the home and pops this screen, as a card's own try button does.
class InspirationDetailViewController : public BaseViewController,
                                        public InspirationDelegate,
                                        public InspirationCellDelegate,
                                        public CollectionViewDataSource,
                                        public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("InspirationDetailViewController");
    static inline const QMarginsF kSectionInset{16, 16, 16, 16};
    static constexpr double kInteritemSpacing = 10;
    static constexpr double kLineSpacing = 12;

    InspirationDetailViewController();

    void setDelegate(InspirationDetailVCDelegate* delegate) { m_delegate.reset(delegate); }
    InspirationDetailVCDelegate* delegate() const { return m_delegate.get(); }
    CollectionView* inspirationCollectionView() const { return m_inspirationCollectionView; }

    // Two columns: half the room left by the insets and the spacing, in whole points, and a
    // quarter more in height (whole points again).
    static QSizeF itemSize(double collectionWidth, const QMarginsF& inset, double interitemSpacing);

    virtual void setupViews();
    virtual void showInspiration(const Inspiration& inspiration);

    // InspirationDelegate (the sheet)
    void tryInspiration(const std::optional<Inspiration>& inspiration) override;
    // InspirationCellDelegate (a card's try button): what the sheet's try does.
    void tryInspiration(const Inspiration& inspiration) override;

    // CollectionViewDataSource, CollectionViewDelegate
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath&) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    WeakDelegate<InspirationDetailVCDelegate> m_delegate;
    CollectionView* m_inspirationCollectionView = nullptr;
};

} // namespace ornivel
