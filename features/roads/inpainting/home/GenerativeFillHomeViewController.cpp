/*
 * Shows the upload tile and the sample pictures in a collection view and passes the chosen picture
 * to onImageSelection. configureSampleAssetsHome comes first and builds the view model; loadView
 * picks the layout from its type, and the data-source methods then read one section per entry in
 * its asset list. A picture arrives either through imagePicked, from the photo lab, or through
 * sampleImageDownloaded, from a sample cell. Both move to the main queue before they touch the
 * screen or call the callback.
 */
#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"

#include "data/api/DownloadOnlineAssetProtocol.h"
#include "features/roads/inpainting/home/GifCollectionViewCell.h"
#include "features/roads/inpainting/home/LabelHeader.h"
#include "features/roads/inpainting/home/SampleAssetsHomeLayout.h"
#include "features/roads/inpainting/home/UploadImageCollectionViewCell.h"
#include "features/roads/inpainting/home/UploadImageView.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/samples/ImageCollectionViewCell.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>
#include <QDebug>

namespace ornivel {

GenerativeFillHomeViewController::GenerativeFillHomeViewController()
    : BaseViewController(QStringLiteral("GenerativeFillHomeViewController"))
{
    // With no shared container the downloader stays null, and downloadOnlineAsset then hands out
    // that null.
    if (Container* container = SharedContainer::tryGet()) downloadOnline = container->resolve<DownloadOnlineAssetProtocol>();
}

GenerativeFillHomeViewController::~GenerativeFillHomeViewController() = default;

// Has to run before the view loads, because loadView reads the type once to create the layout. The
// sections are taken ready-made from the setup, not fetched from its data source.
void GenerativeFillHomeViewController::configureSampleAssetsHome(const SampleAssetsHomeSetup& setup)
{
    const PaintingType type = setup.type == SampleAssetsHomeSetup::Mode::outpaint ? PaintingType::outpaint : PaintingType::inpaint;
    viewModel = std::make_shared<GenerativeFillHomeViewModel>(setup.assetDataSource, type);
    viewModel->assets = setup.assets;
    headerTitle = setup.headerTitle;
    headerText = setup.headerText;
    descriptionText = setup.descriptionText;
    // An empty callback in the setup is ignored, which keeps the one already held, by default a
    // function that does nothing.
    if (setup.onImageSelection) onImageSelection = setup.onImageSelection;
}

void GenerativeFillHomeViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("generativeFillHomeView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 16, 0, 0);
    // Without a view model the home falls back to the inpaint layout and, as numberOfSections
    // returns 0, stays empty.
    const PaintingType type = viewModel ? viewModel->type : PaintingType::inpaint;
    m_collectionView = new CollectionView(std::make_unique<SampleAssetsHomeLayout>(type), root);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setBackgroundColor(Color(Qt::transparent));
    m_collectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_collectionView);
    setView(root);
}

CollectionView* GenerativeFillHomeViewController::collectionView() { return view(), m_collectionView.data(); }

void GenerativeFillHomeViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    // The identifiers registered here must be the ones cellForItem and supplementaryView dequeue
    // with; a new cell kind needs a line in both places.
    m_collectionView->registerCell<UploadImageCollectionViewCell>(QString::fromLatin1(UploadImageCollectionViewCell::kReuseIdentifier));
    m_collectionView->registerCell<GifCollectionViewCell>(QString::fromLatin1(GifCollectionViewCell::kReuseIdentifier));
    m_collectionView->registerCell<ImageCollectionViewCell>(QString::fromLatin1(ImageCollectionViewCell::kReuseIdentifier));
    m_collectionView->registerSupplementaryView(LayoutAttributes::Kind::Header, QString::fromLatin1(LabelHeader::kReuseIdentifier),
                                                [] { return new LabelHeader; });
}

void GenerativeFillHomeViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    NavigationController* navigation = navigationController();
    // Outside a navigation controller there is no bar to set up, so the header title is not shown.
    if (!navigation) return;
    navigation->setNavigationBarHidden(false, animated);
    navigation->navigationBar()->setBackgroundColor(Color(Qt::transparent));
    // The back button is made anew on each appearance, so it picks up the current headerTitle. The
    // standard back button is hidden so that the two don't show together.
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(new NavigationBarBackButtonView(headerTitle, navigation)));
    navigationItem()->setHidesBackButton(true);
}

void GenerativeFillHomeViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Undoes the showing of the bar in viewWillAppear, leaving it hidden for the next screen.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

int GenerativeFillHomeViewController::numberOfSections(CollectionView&)
{
    return viewModel ? int(viewModel->assets.size()) : 0;
}

int GenerativeFillHomeViewController::numberOfItems(CollectionView&, int section)
{
    if (!viewModel || section < 0 || section >= viewModel->assets.size()) return 0;
    const AssetType& entry = viewModel->assets[section];
    // The upload entry is one tile whatever its asset list holds; other kinds get one cell per
    // asset.
    return entry.kind == AssetType::Case::uploadImage ? 1 : int(entry.assets.size());
}

CollectionViewCell* GenerativeFillHomeViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    if (!viewModel || path.section < 0 || path.section >= viewModel->assets.size()) return nullptr;
    const AssetType& entry = viewModel->assets[path.section];
    switch (entry.kind) {
    case AssetType::Case::uploadImage: {
        auto* cell = collection.dequeueReusableCell<UploadImageCollectionViewCell>(
            QString::fromLatin1(UploadImageCollectionViewCell::kReuseIdentifier), path);
        if (!cell) return nullptr;
        // The cell keeps this callback, so it holds a guarded pointer: a tap after the home is
        // gone does nothing.
        QPointer<GenerativeFillHomeViewController> guard(this);
        cell->onUploadImageTapped = [guard] {
            if (guard) guard->openPhotoLab();
        };
        cell->uploadImageView()->headerLabel()->setText(headerText);
        cell->uploadImageView()->descriptionLabel()->setText(descriptionText);
        return cell;
    }
    case AssetType::Case::video:
    case AssetType::Case::image: {
        if (path.item < 0 || path.item >= entry.assets.size()) return nullptr;
        const char* identifier = entry.kind == AssetType::Case::video ? GifCollectionViewCell::kReuseIdentifier
                                                                       : ImageCollectionViewCell::kReuseIdentifier;
        // Dequeued as the base class for both kinds, since GifCollectionViewCell derives from it.
        // The identifier decides which cell comes back, and the virtual configure then runs the
        // version that fits.
        auto* cell = collection.dequeueReusableCell<ImageCollectionViewCell>(QString::fromLatin1(identifier), path);
        if (!cell) return nullptr;
        cell->setDelegate(this);
        cell->configure(entry.assets[path.item]);
        // The video card and the grid are one row of samples to a listener.
        int before = 0, count = 0;
        // Adds up the assets before this section and in total, so numbering runs on across
        // sections. With an upload entry holding none, a video entry with 1 and an image entry
        // with 6, item 2 of the images gets place 0 + 1 + 2 = 3 of 7. Places count from 0.
        for (int section = 0; section < viewModel->assets.size(); ++section) {
            const auto size = int(viewModel->assets[section].assets.size());
            if (section < path.section) before += size;
            count += size;
        }
        cell->setPlace(before + path.item, count);
        return cell;
    }
    }
    return nullptr;
}

CollectionViewCell* GenerativeFillHomeViewController::supplementaryView(CollectionView& collection, LayoutAttributes::Kind kind,
                                                                        const IndexPath& path)
{
    auto* header = qobject_cast<LabelHeader*>(
        collection.dequeueReusableSupplementaryView(kind, QString::fromLatin1(LabelHeader::kReuseIdentifier), path));
    // The same title is set for any section that asks for a header; a view of another type fails
    // the cast and null is returned.
    if (header) header->label()->setText(localized(QStringLiteral("Sample assets")));
    return header;
}

void GenerativeFillHomeViewController::openPhotoLab()
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    request.labDelegate = this;
    request.imagePickingDelegate = this;
    // The namespace is needed: inside the class, the plain name finds the member function, which
    // takes no arguments.
    ornivel::openPhotoLab(*this, request);
}

// Only logs. The picture itself comes through imagePicked, as the home is also the picking
// delegate.
void GenerativeFillHomeViewController::photoLabDidFinish(const ImageDataset&)
{
    qDebug().noquote() << "From Func photoLabDidFinish: a dataset came back to the sample home";
}

void GenerativeFillHomeViewController::imagePicked(const Image& image)
{
    QPointer<GenerativeFillHomeViewController> guard(this);
    // The image is captured by value because the reference may be gone by the time the queued
    // block runs.
    MainQueue::async(this, [guard, image] {
        if (!guard) return;
        // Copied out of the home so the dismissal's completion can still call it if the home has
        // been destroyed by then. With a screen presented, the picture is delivered only once the
        // dismissal completes; otherwise at once.
        auto pick = guard->onImageSelection;
        if (guard->presentedViewController()) guard->dismiss(true, [pick, image] { if (pick) pick(image); });
        else if (pick) pick(image);
    });
}

void GenerativeFillHomeViewController::sampleImageDownloaded(const std::optional<Image>& image)
{
    QPointer<GenerativeFillHomeViewController> guard(this);
    MainQueue::async(this, [guard, image] {
        if (!guard) return;
        // The loader is hidden before the result is looked at, so a failed download clears it too.
        // A missing or null image then ends here without calling onImageSelection.
        hideLoader(*guard);
        if (image && !image->isNull() && guard->onImageSelection) guard->onImageSelection(*image);
    });
}

} // namespace ornivel
