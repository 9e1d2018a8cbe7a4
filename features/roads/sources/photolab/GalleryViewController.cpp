/*
 * Shows a strip of picture sources above a stack of embedded source screens and passes the picture
 * chosen in them to the delegate. The gallery source delivers an image that is handed straight on,
 * while the web sources deliver an address that goes through downloadOnlineAsset first. The strip
 * is drawn from imageSources, and selectSource() updates the selection, the strip and the visible
 * container together. loadView() has to create the containers before viewDidLoad() embeds the
 * screens in them.
 */
#include "features/roads/sources/photolab/GalleryViewController.h"

#include "data/api/DownloadOnlineAssetProtocol.h"
#include "data/network/CheckInternet.h"
#include "features/roads/sources/photolab/AlbumCell.h"
#include "features/roads/sources/photolab/GallerySourceViewController.h"
#include "features/roads/sources/photolab/GalleryViewControllerDelegate.h"
#include "features/roads/sources/photolab/OnlineAssetSource.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/OverflowHint.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/media/ImageLoader.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/photolab/PhotoLabConfigurable.h"
#include "ui/style/UIColor.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// Gives null when no shared container exists; the constructor then logs that web pictures cannot
// be taken.
std::shared_ptr<DownloadOnlineAssetProtocol> resolvedDownload()
{
    Container* container = SharedContainer::tryGet();
    return container ? container->resolve<DownloadOnlineAssetProtocol>() : nullptr;
}

} // namespace

// The text is used as the tab's title, as the basis for its width and as the name of its icon.
// AlbumCell also compares it with "Google" to keep that icon's own colours, so changing a string
// here affects all of these.
QString GalleryViewController::rawValue(AssetSource source)
{
    switch (source) {
    case AssetSource::gallery: return QStringLiteral("Gallery");
    case AssetSource::browseArt: return QStringLiteral("Browse Art");
    case AssetSource::unsplash: return QStringLiteral("Unsplash");
    case AssetSource::google: return QStringLiteral("Google");
    }
    return {};
}

std::optional<GalleryViewController::AssetSource> GalleryViewController::assetSource(const QString& raw)
{
    // Reverses rawValue() by trying each case: "Unsplash" gives AssetSource::unsplash, while
    // "unsplash" matches nothing and gives nullopt.
    for (AssetSource source : allCases())
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

const std::vector<GalleryViewController::AssetSource>& GalleryViewController::allCases()
{
    // assetSource() searches this list, so a source left out of it could not be found by its text.
    static const std::vector<AssetSource> all{AssetSource::gallery, AssetSource::browseArt, AssetSource::unsplash,
                                              AssetSource::google};
    return all;
}

GalleryViewController::GalleryViewController(std::shared_ptr<DownloadOnlineAssetProtocol> download)
    : ViewController(kIdentifier), downloadOnlineAsset(download ? std::move(download) : resolvedDownload())
{
    if (!downloadOnlineAsset)
        Diagnostics::log(QStringLiteral("GalleryViewController"), QStringLiteral("no picture download; web pictures cannot be taken"));
}

GalleryViewController::~GalleryViewController() = default;

void GalleryViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setMinimumInteritemSpacing(8);
    layout->setMinimumLineSpacing(8);
    m_albumCollectionView = new CollectionView(std::move(layout), root);
    m_albumCollectionView->setObjectName(QStringLiteral("albumCollectionView"));
    m_albumCollectionView->setFixedHeight(int(kStripHeight));
    // More sources than the width holds: an arrow at the edge shows the strip scrolls.
    OverflowHint::attach(m_albumCollectionView);
    column->addWidget(m_albumCollectionView);

    m_containerView = new QWidget(root);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    auto* stack = new QStackedLayout(m_containerView);
    // StackAll keeps the layout from showing just its current widget, which leaves the choice to
    // updateSourceVisibility().
    stack->setStackingMode(QStackedLayout::StackAll);
    for (auto* slot : {&m_galleryVC, &m_devianVC, &m_unsplashVC, &m_googleVC}) {
        *slot = new QWidget(m_containerView);
        stack->addWidget(*slot);
    }
    m_galleryVC->setObjectName(QStringLiteral("galleryVC"));
    m_devianVC->setObjectName(QStringLiteral("devianVC"));
    m_unsplashVC->setObjectName(QStringLiteral("unsplashVC"));
    m_googleVC->setObjectName(QStringLiteral("googleVC"));
    column->addWidget(m_containerView, 1);
    setView(root);
}

void GalleryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    // Embedding comes before updateSourceVisibility(), so the source screens are already in their
    // containers when all but the selected one are hidden.
    embedSources();
    setupAlbumCollectionView();
    setupNavigationBar();
    updateSourceVisibility();
}

void GalleryViewController::embedSources()
{
    auto gallery = std::make_shared<GallerySourceViewController>();
    gallery->setDelegate(this);
    embed(AssetSource::gallery, gallery);
    const std::pair<AssetSource, const char*> web[] = {{AssetSource::browseArt, OnlineAssetSource::kDevianArtIdentifier},
                                                        {AssetSource::unsplash, OnlineAssetSource::kUnsplashIdentifier},
                                                        {AssetSource::google, OnlineAssetSource::kGoogleIdentifier}};
    for (const auto& [source, identifier] : web) {
        const QString id = QString::fromLatin1(identifier);
        // A web tab the storyboard cannot make (it logs it) stays empty.
        std::shared_ptr<ViewController> screen = Storyboard(PhotoLabConfigurable::kStoryboard).instantiate(id);
        if (!screen) continue;
        // A screen that is not an OnlineAssetSource is still embedded, but it gets no delegate and
        // so cannot report a choice through this one.
        if (auto* online = dynamic_cast<OnlineAssetSource*>(screen.get())) online->setDelegate(this);
        embed(source, screen);
    }
}

void GalleryViewController::embed(AssetSource source, std::shared_ptr<ViewController> screen)
{
    // The list shares ownership of the screen and records its source, which is how sourceScreen()
    // finds it again.
    m_sources.emplace_back(source, screen);
    embedChild(*this, screen, container(source));
}

ViewController* GalleryViewController::sourceScreen(AssetSource source) const
{
    for (const auto& [each, screen] : m_sources)
        if (each == source) return screen.get();
    // Reached for a web source whose screen could not be made, so callers have to expect null.
    return nullptr;
}

QWidget* GalleryViewController::container(AssetSource source) const
{
    switch (source) {
    case AssetSource::gallery: return m_galleryVC;
    case AssetSource::browseArt: return m_devianVC;
    case AssetSource::unsplash: return m_unsplashVC;
    case AssetSource::google: return m_googleVC;
    }
    return nullptr;
}

void GalleryViewController::setupAlbumCollectionView()
{
    // Delegate, data source and cell class are in place before reloadData(), because filling the
    // strip depends on all three.
    m_albumCollectionView->setDelegate(this);
    m_albumCollectionView->setDataSource(this);
    m_albumCollectionView->registerCell<AlbumCell>(AlbumCell::kReuseIdentifier);
    m_albumCollectionView->reloadData();
}

void GalleryViewController::setupNavigationBar()
{
    NavigationController* navigation = navigationController();
    // Outside a navigation controller there is no bar to style, and no back control is built.
    if (!navigation) return;
    navigation->navigationBar()->setBackgroundColor(Color(Qt::transparent));
    navigation->navigationBar()->setShadowHidden(true);
    navigation->setNavigationBarHidden(false);
    // The back control's action holds the screen weakly, so a tap after the screen has gone does
    // nothing.
    QPointer<GalleryViewController> self(this);
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Choose Images")), navigation, [self] {
        if (self) self->closePicker();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void GalleryViewController::closePicker()
{
    // When the delegate is itself a view controller, that one is dismissed and this picker goes
    // with it; otherwise the picker dismisses itself. The image caches are cleared in the
    // completion, after the dismissal.
    auto* lab = dynamic_cast<ViewController*>(m_delegate.get());
    ViewController& target = lab ? *lab : *this;
    target.dismiss(true, [] {
        ImageLoader::shared().clearMemory();
        ImageLoader::shared().clearDisk();
    });
}

bool GalleryViewController::handleBackKey()
{
    if (ViewController::handleBackKey()) return true;
    ViewController* lab = dynamic_cast<ViewController*>(m_delegate.get());
    // A further press during a running dismissal does not start a second one, yet the key still
    // counts as handled. The target is chosen the same way as in closePicker().
    if (!(lab ? lab : this)->isBeingDismissed()) closePicker();
    return true;
}

void GalleryViewController::updateSourceVisibility()
{
    // Containers are hidden rather than emptied, so a source screen stays alive with its state
    // while another tab is shown.
    for (AssetSource source : imageSources)
        if (QWidget* box = container(source)) box->setVisible(source == selectedSource);
}

void GalleryViewController::selectSource(int index)
{
    // An index outside the list leaves the selection as it was: with four sources, 0 to 3 are
    // accepted and 4 is ignored.
    if (index < 0 || index >= int(imageSources.size())) return;
    // Index and source must change together, because cellForItem() compares the index and
    // updateSourceVisibility() the source.
    selectedIndex = index;
    selectedSource = imageSources[size_t(index)];
    // Reloading sends the cells through cellForItem() again, which moves the selected look from
    // the old tab to the new one.
    m_albumCollectionView->reloadData();
    updateSourceVisibility();
}

void GalleryViewController::localAssetPicked(const Image& image)
{
    if (GalleryViewControllerDelegate* lab = delegate()) lab->galleryDidPickImage(image);
}

void GalleryViewController::onlineAssetSelected(const QString& urlString)
{
    // Being offline or having no downloader ends the request before the loader appears, so no
    // loader is left without a callback to hide it.
    if (!CheckInternet::isOnline() || !downloadOnlineAsset) return;
    showLoader(*this);
    // The download can outlast this screen, so the callback holds it weakly and stops when it has
    // gone.
    QPointer<GalleryViewController> self(this);
    downloadOnlineAsset->execute(urlString, [self](std::optional<Image> image) {
        if (!self) return;
        // The loader is hidden before the result is examined, so a failed download also gives the
        // screen back to the user.
        hideLoader(*self);
        if (!image || image->isNull()) return;
        if (GalleryViewControllerDelegate* lab = self->delegate()) lab->galleryDidDownloadImage(*image);
    });
}

int GalleryViewController::numberOfItems(CollectionView&, int) { return int(imageSources.size()); }

CollectionViewCell* GalleryViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<AlbumCell>(AlbumCell::kReuseIdentifier, path);
    // A path outside the list returns the dequeued cell without configuring it.
    if (!cell || path.item < 0 || path.item >= int(imageSources.size())) return cell;
    cell->configure(rawValue(imageSources[size_t(path.item)]));
    cell->setObjectName(QStringLiteral("albumCell%1").arg(path.item));
    // This has to follow configure(), which resets the cell to the unselected look; a reused cell
    // therefore never keeps an old selection.
    if (path.item == selectedIndex) cell->applySelectedStyle();
    return cell;
}

std::optional<QSizeF> GalleryViewController::sizeForItem(CollectionView&, const IndexPath& path)
{
    if (path.item < 0 || path.item >= int(imageSources.size())) return std::nullopt;
    // The width is measured from the same text that cellForItem() passes to configure(), so the
    // two must stay in step for the title to fit.
    return QSizeF(AlbumCell::width(rawValue(imageSources[size_t(path.item)])), AlbumCell::kHeight);
}

std::optional<QMarginsF> GalleryViewController::insetForSection(CollectionView&, int)
{
    // The first tab lines up with the 16 px margin of the rows below it, off the window's edge.
    return QMarginsF(16, 0, 20, 0);
}

void GalleryViewController::didSelectItem(CollectionView&, const IndexPath& path) { selectSource(path.item); }

} // namespace ornivel
