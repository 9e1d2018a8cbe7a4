/*
 * Runs a search box over a paged picture grid, with the results themselves coming from virtual
 * methods. loadView builds the widgets, viewDidLoad connects them, and viewWillAppear subscribes
 * to the view model until viewWillDisappear cancels. A submitted text goes through startSearch to
 * searchPage; the results come back through the source's subscription and reload the grid, while a
 * published error puts the retry view in its place. m_searchText and m_page are shared by paging
 * and retrying, which take their request from them.
 */
#include "features/roads/sources/web/WebSourceViewController.h"

#include "features/roads/sources/photolab/OnlineAssetDelegate.h"
#include "features/roads/sources/photolab/PhotoLabEvents.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "features/roads/sources/web/WebSourceViewModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/media/ImageLoader.h"
#include "ui/controls/ImageCell.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

WebSourceViewController::WebSourceViewController(const QString& name) : ViewController(name) {}

WebSourceViewController::~WebSourceViewController()
{
    // Null when the view was never loaded. Otherwise the grid is detached first, so that it cannot
    // ask a controller that is being destroyed for cells.
    if (m_imageCollectionView) {
        m_imageCollectionView->setDataSource(nullptr);
        m_imageCollectionView->setDelegate(nullptr);
    }
}

int WebSourceViewController::cellSide(double gridWidth)
{
    // Insets and gaps take 2 * 12 + 2 * 6 = 36, so a width of 400 gives 364 / 3, rounded down to
    // 121. Rounding up could push the third cell to the next row. A width under 36 would come out
    // negative and gives 0 instead.
    return qMax(0, int(std::floor((gridWidth - (2 * kGridInset + 2 * kGridSpacing)) / 3)));
}

void WebSourceViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(objectName());
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_searchView = new SearchComponent(root);
    m_searchView->setObjectName(QStringLiteral("searchView"));
    column->addWidget(m_searchView);

    auto* stackHost = new QWidget(root);
    auto* stack = new QStackedLayout(stackHost);
    // StackAll does not hide the page that is not current, so showGrid and showError can choose
    // between grid and error view with setVisible alone.
    stack->setStackingMode(QStackedLayout::StackAll);

    auto layout = std::make_unique<FlowLayout>();
    layout->setSectionInset(QMarginsF(kGridInset, 4, kGridInset, kGridInset));
    layout->setMinimumInteritemSpacing(kGridSpacing);
    layout->setMinimumLineSpacing(kGridSpacing);
    m_imageCollectionView = new CollectionView(std::move(layout), stackHost);
    m_imageCollectionView->setObjectName(QStringLiteral("imageCollectionView"));
    stack->addWidget(m_imageCollectionView);

    m_emptyLabel = new Label(localized(QStringLiteral("No pictures found. Try other words.")));
    m_emptyLabel->setObjectName(QStringLiteral("emptyLabel"));
    m_emptyLabel->setTextFormat(Qt::PlainText);
    m_emptyLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_emptyLabel->setContentsMargins(24, 40, 24, 0);
    m_emptyLabel->setNumberOfLines(0);
    m_emptyLabel->setFont(Typography::font(FontFace::Regular, 15));
    m_emptyLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_imageCollectionView->setBackgroundView(m_emptyLabel);
    // Hidden after it is placed, since placing shows it: it answers a search, and none has run yet.
    m_emptyLabel->setVisible(false);

    m_errorView = new QWidget(stackHost);
    m_errorView->setObjectName(QStringLiteral("errorView"));
    auto* errorColumn = new QVBoxLayout(m_errorView);
    errorColumn->setContentsMargins(32, 48, 32, 32);
    errorColumn->setSpacing(10);
    auto* title = new Label(localized(QStringLiteral("Something went wrong")), m_errorView);
    title->setObjectName(QStringLiteral("errorTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    auto* message = new Label(localized(QStringLiteral("The pictures could not be loaded. Check your connection and try again.")),
                              m_errorView);
    message->setObjectName(QStringLiteral("errorMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setNumberOfLines(0);
    message->setFont(Typography::font(FontFace::Regular, 14));
    message->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_retryBtn = new Button(localized(QStringLiteral("Try Again")), m_errorView);
    m_retryBtn->setObjectName(QStringLiteral("retryBtn"));
    m_retryBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_retryBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_retryBtn->setFont(Typography::font(FontFace::SemiBold, 15));
    // Half the fixed height of 44 set below, which rounds the ends to half circles; change the two
    // together.
    m_retryBtn->setCornerRadius(22);
    m_retryBtn->setContentInsets(QMargins(28, 0, 28, 0));
    m_retryBtn->setFixedHeight(44);
    // The failure's title and message are what Try Again answers: read with it, not loose.
    m_retryBtn->setAccessibleDescription(title->text() + QLatin1Char(' ') + message->text());
    Accessibility::setLabelFor(title, m_retryBtn);
    Accessibility::setLabelFor(message, m_retryBtn);
    errorColumn->addWidget(title);
    errorColumn->addWidget(message);
    errorColumn->addSpacing(8);
    errorColumn->addWidget(m_retryBtn, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    // An explicit hide survives being added to the layout and the parent being shown, so this view
    // stays out of sight until showError.
    m_errorView->setVisible(false);
    stack->addWidget(m_errorView);

    column->addWidget(stackHost, 1);
    // With this as the context object the connection ends with the controller. The lambda calls
    // the virtual retryButton, so an override in a source is reached.
    connect(m_retryBtn, &Button::clicked, this, [this] { retryButton(); });
    setView(root);
}

void WebSourceViewController::viewDidLoad()
{
    // Callbacks can start from here on, once loadView has set all the widget members they use.
    m_searchView->setDelegate(this);
    setupCollectionView();
}

void WebSourceViewController::setupCollectionView()
{
    m_imageCollectionView->setDelegate(this);
    m_imageCollectionView->setDataSource(this);
    // Has to name the same identifier that cellForItem dequeues with.
    m_imageCollectionView->registerCell<ImageCell>(QLatin1String(ImageCell::kReuseIdentifier));
}

void WebSourceViewController::viewWillAppear(bool)
{
    // Done on each appearance because viewWillDisappear drops the subscriptions. The two calls
    // must come in pairs, or the screen would be subscribed twice.
    bindViewModel();
}

void WebSourceViewController::bindViewModel()
{
    WebSourceViewModel& model = baseViewModel();
    bindResults(m_cancellables);
    QPointer<WebSourceViewController> self(this);
    model.error.sink([self](const std::optional<OrnivelError>& error) {
        // The reset posted below publishes an absent value, which arrives here as well; without
        // this check it would bring the error view up again.
        if (!self || !error) return;
        self->showError();
        // Handed back to absent, so that the next failure shows again.
        MainQueue::async(self, [self] {
            if (self) self->baseViewModel().error = std::nullopt;
        });
    }).store(m_cancellables);
    // The tags are handed over before the reload, which then builds the strip from the new list.
    model.tags.sink([self](const QStringList& tags) {
        if (!self) return;
        self->m_searchView->setTags(tags);
        self->m_searchView->reloadTags();
    }).store(m_cancellables);
}

void WebSourceViewController::viewWillDisappear(bool)
{
    // Nothing published while the screen is away reaches it through these subscriptions. The error
    // view is taken down too, so the screen comes back with its grid.
    for (AnyCancellable& c : m_cancellables) c.cancel();
    m_cancellables.clear();
    showGrid();
}

void WebSourceViewController::scheduleReload()
{
    // Calls are not merged: two results within 0.1 s queue two reloads, and each reads the results
    // as they stand when it runs. The guard covers a controller destroyed during the wait.
    QPointer<WebSourceViewController> self(this);
    MainQueue::asyncAfter(kReloadDelay, this, [self] {
        if (self) self->reloadGrid();
    });
}

void WebSourceViewController::reloadGrid()
{
    m_imageCollectionView->reloadData();
    updateStripAndEmptyState();
}

void WebSourceViewController::updateStripAndEmptyState()
{
    // With no items before any answer, just the tag strip shows; with none after an answer, the
    // strip and the empty label; with one item, the strip alone; with two or more, neither.
    const int count = itemCount();
    m_searchView->tagCollectionView()->setVisible(count <= 1);
    m_emptyLabel->setVisible(count == 0 && baseViewModel().hasSearched());
}

void WebSourceViewController::showGrid()
{
    // The tag strip that showError also hides is left alone here: it depends on the item count and
    // is settled by the next reloadGrid.
    m_errorView->setVisible(false);
    m_imageCollectionView->setVisible(true);
}

void WebSourceViewController::showError()
{
    m_errorView->setVisible(true);
    m_imageCollectionView->setVisible(false);
    m_searchView->tagCollectionView()->setVisible(false);
}

void WebSourceViewController::retryButton()
{
    // The grid returns before the request starts. In the other order, a failure published during
    // the call would have its error view hidden again at once.
    showGrid();
    repeatSearch();
}

void WebSourceViewController::searchDidSubmit(const QString& text)
{
    m_searchText = text;
    // A new search takes the place of an earlier failure.
    showGrid();
    startSearch(text);
}

void WebSourceViewController::searchDidClear()
{
    m_searchText.clear();
    showGrid();
    // Must come before the reload, which reads itemCount right away instead of waiting out the
    // delay.
    clearResults();
    reloadGrid();
}

int WebSourceViewController::numberOfItems(CollectionView&, int)
{
    return itemCount();
}

CollectionViewCell* WebSourceViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<ImageCell>(QLatin1String(ImageCell::kReuseIdentifier), path);
    if (!cell) return nullptr;
    // Stands in for the thumbnail until it has loaded.
    cell->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    // A reused cell may still be waiting for the picture of its earlier row, which could otherwise
    // land on this one.
    ImageLoader::shared().cancel(cell->imageView());
    // The list can shrink before the grid has reloaded; a row past its end gets the bare
    // placeholder cell.
    if (path.item >= itemCount()) return cell;
    // Read by its place, as the result and sample pictures are, so a listener tells them apart.
    cell->setAccessibleName(localized(QStringLiteral("Picture %1 of %2")).arg(path.item + 1).arg(itemCount()));
    const QUrl address(thumbnailAddress(path.item));
    if (address.isEmpty() || !ImageLoader::isLoadable(address)) return cell;
    ImageLoadOptions options;
    // The loader leaves placing the picture to the completion below, which gives the cell either
    // the picture or an empty one with the error's description.
    options.avoidAutoSetImage = true;
    options.scaleDownLargeImages = true;
    ImageLoader::shared().setImage(cell->imageView(), address, {}, options,
                                   [done = ImageCell::completionFor(cell)](Result<LoadedImage, ImageLoadError> result) {
                                       if (result.isSuccess()) done(result.value().image, std::nullopt);
                                       else done(Image(), result.error().description());
                                   });
    return cell;
}

std::optional<QSizeF> WebSourceViewController::sizeForItem(CollectionView& view, const IndexPath&)
{
    const int side = cellSide(view.bounds().width());
    return QSizeF(side, side);
}

void WebSourceViewController::willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& path)
{
    // With 20 items, row 19 asks for more; once the list has grown to 40, row 39 does. An empty
    // list compares with -1, which no row matches.
    if (path.item == itemCount() - 1) willDisplayLastCell();
}

void WebSourceViewController::didSelectItem(CollectionView& view, const IndexPath& path)
{
    view.deselectItem(path, false);
    // Logged ahead of the delegate check, so a pick counts even when nobody takes the address.
    PhotoLabEvents::logOnce(*this, remixEvent(), inPaintEvent());
    OnlineAssetDelegate* target = delegate();
    if (!target) return;
    // A row the list no longer holds hands on nothing to download.
    target->onlineAssetSelected(path.item < itemCount() ? pictureAddress(path.item) : QString());
}

void WebSourceViewController::willDisplayLastCell()
{
    // From page 1 this asks for page 2 and counts up only if the request went out. A refused
    // request leaves m_page at 1, so the next showing of the last cell asks for page 2 again.
    if (searchPage(m_searchText, m_page + 1)) ++m_page;
}

void WebSourceViewController::startSearch(const QString& text)
{
    // Set before the request, so that a retry of a failed first page does not use the page number
    // of an earlier search.
    m_page = 1;
    searchPage(text, 1);
}

void WebSourceViewController::repeatSearch()
{
    // m_page already names the last page sent, so a retry does not advance it.
    searchPage(m_searchText, m_page);
}

bool WebSourceViewController::searchPage(const QString&, qint64)
{
    // For a source without pages: false keeps willDisplayLastCell from counting up. Such a source
    // has to override startSearch and repeatSearch, which would send nothing through this default.
    return false;
}

} // namespace ornivel
