#pragma once

#include "data/records/AspectRatioData.h"
#include "features/blocks/controls/aspectViewDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace ornivel {

class CollectionView;
class HomeViewModel;
class SettingHeaderView;

// The strip of aspect ratios from the remote list, read anew on every use. Choosing one reports
// its ratio; isUpdated: the chosen ratio differs from the home state's defaultAspect.
class AspectRatioView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kCellWidth = 64;
    static constexpr double kCellHeight = 64;
    static constexpr double kSpacing = 8;
    static constexpr double kSideInset = 20;

    explicit AspectRatioView(QWidget* parent = nullptr);
    ~AspectRatioView() override;

    aspectViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(aspectViewDelegate* delegate) { m_delegate.reset(delegate); }
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_home = std::move(home); }
    HomeViewModel& home() const;

    // The entries shown: the remote list less those without a usable size.
    QList<AspectRatioData> entries() const;

    // Set by hosts, which then call reload().
    int selectedIndex = 0;
    void reload();
    // A ratio chosen elsewhere (a job brought back, an inspiration tried): selected, reloaded and
    // brought into view, now or once the strip has its size.
    void showChosen(int index);
    bool isUpdated() const { return m_isUpdated; }
    bool isPinned() const;
    void setPinHidden(bool hidden);

    CollectionView* aspectCollectionView() const { return m_aspectCollectionView; }
    SettingHeaderView* header() const { return m_header; }

    void selectItem(int row);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollToItemIfNeeded(QWidget* cell, const IndexPath& path);
    void revealChosen();

    WeakDelegate<aspectViewDelegate> m_delegate;
    std::shared_ptr<HomeViewModel> m_home;
    SettingHeaderView* m_header;
    CollectionView* m_aspectCollectionView;
    bool m_isUpdated = false;
    bool m_revealPending = false;
};

} // namespace ornivel
