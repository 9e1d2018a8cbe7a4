#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/views/TabbedHorizontalCollectionDataSource.h"
#include "ui/views/TabbedHorizontalCollectionViewDelegate.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

namespace ornivel {

class CollectionView;

// A horizontal strip of text tabs, one of which may be drawn selected. The owner sets the tabs
// and the selection and reloads tabsCollectionView(); a tap selects the tab, redraws the strip
// and tells the delegate, even when the tab was selected already. The strip neither scrolls the
// selection into view nor animates it.
class TabbedHorizontalCollectionView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    using Tab = std::shared_ptr<const TabbedHorizontalCollectionDataSource>;

    static constexpr int kStripHeight = 48;
    static constexpr int kEdgeInset = 16;

    explicit TabbedHorizontalCollectionView(QWidget* parent = nullptr);
    ~TabbedHorizontalCollectionView() override;

    QList<Tab> dataSource() const { return m_tabs; }
    void setDataSource(QList<Tab> tabs) { m_tabs = std::move(tabs); }
    std::optional<int> selectedDataIndex() const { return m_selected; }
    void setSelectedDataIndex(std::optional<int> index) { m_selected = index; }
    TabbedHorizontalCollectionViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TabbedHorizontalCollectionViewDelegate* delegate) { m_delegate.reset(delegate); }
    CollectionView* tabsCollectionView() const { return m_collection; }

    // What a tap on the tab at this row does.
    void selectTab(int row);

    // The size of a tab with this title: its width in the title face plus the cell's extra
    // width, and the cell's height.
    static QSizeF tabSize(const QString& title);

    // CollectionViewDataSource
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    // CollectionViewDelegate
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    // Wires the strip's collection to this view and registers the tab cell. Runs once, from the
    // constructor, so a subclass that needs more calls it from its own constructor.
    virtual void setupCollectionView();

private:
    QList<Tab> m_tabs;
    std::optional<int> m_selected;
    WeakDelegate<TabbedHorizontalCollectionViewDelegate> m_delegate;
    CollectionView* m_collection;
};

} // namespace ornivel
