/*
 * Runs the crop step: it builds the canvas and the row of ratios, turns a tapped ratio into the
 * grid's shape and hands the cropped picture to the lab. The lab sets the delegate and the
 * picture, loading the view fills the canvas, and later pictures go straight to it. The ratios are
 * read from the home state's remote configuration at each use, and the choice is kept as an id.
 * The canvas reports the start and end of an edit, which switches isApplyEnabled, and "Next" reads
 * that flag before it crops.
 */
#include "features/roads/crop_outpaint/crop/CropViewController.h"

#include "data/config/GetCropAspectsProtocol.h"
#include "features/roads/crop_outpaint/crop/CropAspectCell.h"
#include "features/roads/crop_outpaint/crop/CropImageView.h"
#include "features/roads/crop_outpaint/crop/CropRatioText.h"
#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/CropViewControllerDelegate.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

CropViewController::CropViewController() = default;

CropViewController::~CropViewController()
{
    // The widgets point back to this object as their delegate and data source. They may still be
    // alive while it is being destroyed, so the links are cut first; both are null if the view was
    // never loaded.
    if (m_aspectCollectionView) {
        m_aspectCollectionView->setDataSource(nullptr);
        m_aspectCollectionView->setDelegate(nullptr);
    }
    if (m_cropView) m_cropView->setDelegate(nullptr);
}

void CropViewController::setInputImage(const std::optional<Image>& image)
{
    inputImage = image;
    // Before the view is loaded the picture is only stored, and viewDidLoad passes it on.
    // Afterwards the canvas is set up again at once.
    if (m_cropView && isViewLoaded()) setupCropView();
}

HomeViewModel& CropViewController::home() const
{
    return m_home ? *m_home : HomeViewModel::shared();
}

void CropViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("CropViewController"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    m_cropView = new CropImageView(root);
    column->addWidget(m_cropView, 1);

    auto* bar = new QWidget(root);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    m_cropIcon = new ImageView(bar);
    m_cropIcon->setObjectName(QStringLiteral("cropIcon"));
    m_cropIcon->setFixedSize(24, 24);
    row->addWidget(m_cropIcon, 0, Qt::AlignVCenter);
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(kItemSide, kItemSide));
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    layout->setSectionInset(QMarginsF());
    m_aspectCollectionView = new CollectionView(std::move(layout), bar);
    m_aspectCollectionView->setObjectName(QStringLiteral("aspectCollectionView"));
    // The height equals the item side, so the horizontal list has room for exactly one row of
    // cells.
    m_aspectCollectionView->setFixedHeight(int(kItemSide));
    row->addWidget(m_aspectCollectionView, 1);
    column->addWidget(bar);

    // Left out of the column on purpose: setupNavigationBar wraps this button in the bar item on
    // the right.
    m_nextButton = new Button(root);
    m_nextButton->setObjectName(QStringLiteral("nextButton"));
    setView(root);
}

void CropViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupCropView();
    setupNavigationBar();
    setupViews();
}

void CropViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The navigation controller is known once the lab has pushed the screen.
    if (NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
        if (NavigationBar* bar = navigation->navigationBar()) bar->setBackgroundColor(QColor(Qt::transparent));
        navigationItem()->setHidesBackButton(true);
        auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Crop")), navigation,
                                                     [this] { didTapOnBackButton(); });
        navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    }
}

void CropViewController::setupCropView()
{
    m_cropView->setImage(inputImage);
    m_cropView->setClipsContent(true);
    // A square frame whatever entry carries id 1.
    m_cropView->setAspectRatio(1);
    m_cropView->setInsetGrid(QMarginsF(kInsetGrid, kInsetGrid, kInsetGrid, kInsetGrid));
    // Set after the picture, ratio and inset, so that on the first setup the edit messages these
    // may send do not reach this screen.
    m_cropView->setDelegate(this);
}

void CropViewController::setupNavigationBar()
{
    m_nextButton->setTitle(localized(QStringLiteral("Next")));
    m_nextButton->setLayoutDirection(Qt::RightToLeft);
    m_nextButton->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    m_nextButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_nextButton->setCursor(Qt::PointingHandCursor);
    // Passing this as the context ends the connection when the controller is destroyed, so a later
    // click cannot reach the captured pointer.
    connect(m_nextButton, &Button::clicked, this, [this] { didTapOnRightButton(); });
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(m_nextButton));
}

void CropViewController::setupViews()
{
    m_cropIcon->setImage(ImageAssets::named(QStringLiteral("crop")));
    m_cropIcon->setRenderingMode(ImageRenderingMode::Template);
    m_cropIcon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    // The cell type has to be registered before the data source is set, as the list may then ask
    // for cells, and cellForItem dequeues by this identifier.
    m_aspectCollectionView->registerCell<CropAspectCell>(CropAspectCell::kReuseIdentifier);
    m_aspectCollectionView->setAccessibleName(localized(QStringLiteral("Aspect Ratio")));
    m_aspectCollectionView->setDataSource(this);
    m_aspectCollectionView->setDelegate(this);
}

// A missing reader and a reader with no answer both give an empty list, so callers need no null
// check. Two calls may return different lists, so a method that checks a row and then uses it must
// work on one copy.
QList<CropAspect> CropViewController::aspects() const
{
    const auto& reader = home().remoteConfigUseCases.getCropAspect;
    return (reader ? reader->execute() : std::nullopt).value_or(QList<CropAspect>());
}

int CropViewController::numberOfItems(CollectionView&, int)
{
    return int(aspects().size());
}

CollectionViewCell* CropViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<CropAspectCell>(CropAspectCell::kReuseIdentifier, path);
    const QList<CropAspect> list = aspects();
    // The list is read again here and may be shorter than when the rows were counted, so the row
    // is checked before it is used.
    if (cell && path.item < list.size()) {
        const CropAspect& entry = list[path.item];
        // A ratio that frees the grid reads as what it does, by the outpaint list's own name.
        const QString text = entry.ratio.value_or(QString());
        // "0:1" parses to 0 and shows the free name, while "4:3" gives about 1.33 and shows its
        // own text. A text that does not parse is shown as it stands.
        const std::optional<double> ratio = cropRatioFromText(text);
        cell->configure(ratio && *ratio <= 0 ? OrnivelUncropAspectRatio::free().name() : text, entry.id == selectedAspectID);
    }
    return cell;
}

std::optional<QSizeF> CropViewController::sizeForItem(CollectionView&, const IndexPath&)
{
    return QSizeF(kItemSide, kItemSide);
}

void CropViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    selectAspect(path.item);
}

void CropViewController::selectAspect(int row)
{
    const QList<CropAspect> list = aspects();
    if (row < 0 || row >= list.size()) return;
    // The id is kept rather than the row, so the choice still finds its entry if a later read
    // returns the list in another order. It must be stored before the reload, because the cells
    // compare against it.
    selectedAspectID = list[row].id;
    m_aspectCollectionView->reloadData();
    applySelectedAspectRatio();
}

// Finds the first entry with the selected id and gives its ratio to the canvas, so "16:9" sets
// about 1.78. When no entry has the id, or its text does not parse, the canvas keeps the ratio it
// has.
void CropViewController::applySelectedAspectRatio()
{
    QString text;
    for (const CropAspect& entry : aspects()) {
        if (entry.id == selectedAspectID) {
            text = entry.ratio.value_or(QString());
            break;
        }
    }
    if (const std::optional<double> ratio = cropRatioFromText(text)) m_cropView->setAspectRatio(*ratio);
}

void CropViewController::logCropApplied()
{
    CropViewControllerDelegate* lab = delegate();
    if (!lab) return;
    // Only the remix and inpaint parents have an event here; for other parents, or with no lab,
    // nothing is logged.
    const std::optional<PhotoLabParent> parent = lab->photoLabParent();
    if (parent == PhotoLabParent::Remix) AnalyticalManager::shared().logEventOnce(QStringLiteral("Image_Remix_Crop_Apply"));
    else if (parent == PhotoLabParent::inPaint) AnalyticalManager::shared().logEventOnce(QStringLiteral("Inpainting_Crop_Apply"));
}

void CropViewController::didTapOnRightButton()
{
    logCropApplied();
    if (!isApplyEnabled) return;
    // No crop, for instance because there is no picture, means the tap does nothing and the user
    // stays on this screen.
    const std::optional<Image> cropped = m_cropView->croppedImage();
    if (!cropped) return;
    CropViewControllerDelegate* lab = delegate();
    if (!lab) return;
    // Stored before either call below, so the crop is already in the lab's dataset when the lab
    // finishes or opens the mask step.
    lab->outputImageDataset().cropped = cropped;
    if (lab->outputType() == PhotoLabOutputType::cropped) lab->finishPhotoLab();
    else lab->showMaskingViewController(true);
}

void CropViewController::didTapOnBackButton()
{
    CropViewControllerDelegate* lab = delegate();
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    // When the lab already holds an input dataset the whole navigation stack is dismissed;
    // otherwise, and also with no lab, only this screen is popped.
    if (lab && lab->inputImageDataset()) navigation->dismiss(true);
    else navigation->popViewController(true);
}

// Only logs. The end message that a reset also sends is what sets isApplyEnabled.
void CropViewController::cropImageViewDidReset(CropImageView&)
{
    qInfo().noquote() << QStringLiteral("Handle crop image did reset");
}

} // namespace ornivel
