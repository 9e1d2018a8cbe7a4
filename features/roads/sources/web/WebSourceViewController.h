#pragma once

#include "features/roads/sources/photolab/OnlineAssetDelegate.h"
#include "features/roads/sources/photolab/OnlineAssetSource.h"
#include "features/roads/sources/web/SearchComponentDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/reactive/AnyCancellable.h"

#include <QString>

#include <vector>

namespace ornivel {

class Button;
class CollectionView;
class Label;
class SearchComponent;
class WebSourceViewModel;

// The screen the three web sources share: the search component above a grid of thumbnails
// three to a row, an error view with a retry button in place of the grid after a failure, and
// the picked picture's address handed to the picker. Each source gives its results, addresses
// and events; every change of the results reloads the grid 0.1 s later.
class WebSourceViewController : public ViewController,
                                public OnlineAssetSource,
                                public SearchComponentDelegate,
                                protected CollectionViewDataSource,
                                protected CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kReloadDelay = 0.1;
    static constexpr double kGridSpacing = 6;
    static constexpr double kGridInset = 12;

    explicit WebSourceViewController(const QString& name);
    ~WebSourceViewController() override;

    void setDelegate(OnlineAssetDelegate* delegate) override { m_delegate.reset(delegate); }
    OnlineAssetDelegate* delegate() const override { return m_delegate.get(); }

    QString searchText() const { return m_searchText; }
    SearchComponent* searchView() const { return m_searchView; }
    CollectionView* imageCollectionView() const { return m_imageCollectionView; }
    QWidget* errorView() const { return m_errorView; }
    Button* retryBtn() const { return m_retryBtn; }
    // Shown over the grid when a search found nothing.
    Label* emptyLabel() const { return m_emptyLabel; }

    // The side of a grid cell for a grid width: three squares a row.
    static int cellSide(double gridWidth);

    // SearchComponentDelegate: a submitted text starts a search, clearing empties the grid at once.
    void searchDidSubmit(const QString& text) override;
    void searchTextDidChange(const QString& text) override { m_searchText = text; }
    void searchDidClear() override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // What a source gives.
    virtual WebSourceViewModel& baseViewModel() = 0;
    virtual int itemCount() = 0;
    virtual QString thumbnailAddress(int row) = 0;
    virtual QString pictureAddress(int row) = 0;
    virtual QString remixEvent() const = 0;
    virtual QString inPaintEvent() const = 0;
    // Subscribes to the source's results; each value should call scheduleReload().
    virtual void bindResults(std::vector<AnyCancellable>& cancellables) = 0;
    // The last cell is about to be shown: a source that pages asks for the next page.
    virtual void willDisplayLastCell();
    // A new search for the text, a repeat of the page that failed, no results. A source that pages
    // gives searchPage and keeps these.
    virtual void startSearch(const QString& text);
    virtual void repeatSearch();
    virtual void clearResults() = 0;
    // Asks for one page of a search; whether it went out. The page counter moves on only for a page
    // that goes out, so a retry asks for the page that failed.
    virtual bool searchPage(const QString& text, qint64 page);
    qint64 page() const { return m_page; }

    virtual void setupCollectionView();
    virtual void bindViewModel();
    virtual void retryButton();

    void setSearchText(const QString& text) { m_searchText = text; }
    void scheduleReload();
    void reloadGrid();
    void showGrid();
    void showError();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath& path) override;
    void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

private:
    void updateStripAndEmptyState();

    WeakDelegate<OnlineAssetDelegate> m_delegate;
    std::vector<AnyCancellable> m_cancellables;
    QString m_searchText;
    qint64 m_page = 1;
    SearchComponent* m_searchView = nullptr;
    CollectionView* m_imageCollectionView = nullptr;
    QWidget* m_errorView = nullptr;
    Button* m_retryBtn = nullptr;
    Label* m_emptyLabel = nullptr;
};

} // namespace ornivel
