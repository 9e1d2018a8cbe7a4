/*
 * Runs the start of the photo-to-prompt flow and hands its result back. A picture comes either
 * from the photo lab, through photoLabDidFinish, or from a demo sample, which selectSample
 * downloads; both end in openProcessing, which presents the processing screen under m_jobLock so
 * that one picture at a time is worked on. The processing screen returns its text through
 * pastePrompt, which pops this screen and passes the text to the delegate. The demo list is not
 * stored here: a method that indexes it reads it afresh and checks the index against that reading.
 */
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"

#include "data/api/DownloadOnlineAssetProtocol.h"
#include "data/config/GetDemoPromptsProtocol.h"
#include "data/network/CheckInternet.h"
#include "data/records/GeneratePrompt.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"
#include "ui/controls/ImageCell.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

// A null container stays null in m_container and is handed on as such: the processing screen falls
// back to the shared container by itself, as this constructor does for its own service. Without a
// container, or without a downloader in it, the screen still opens, and selectSample returns
// before it touches the missing service.
GeneratePromptViewController::GeneratePromptViewController(Container* container)
    : BaseViewController(PromptGeneratorConfigurable::kIdentifier), m_container(container)
{
    Container* services = m_container ? m_container : SharedContainer::tryGet();
    downloadOnlineAsset = services ? services->resolve<DownloadOnlineAssetProtocol>() : nullptr;
    if (!downloadOnlineAsset)
        Diagnostics::log(QStringLiteral("GeneratePromptViewController"), QStringLiteral("no picture download; samples cannot open"));
}

GeneratePromptViewController::~GeneratePromptViewController() = default;

// Builds the widgets only; the delegates, the tap and the navigation bar are wired later, by
// viewDidLoad through setupViews. The column has no side margins, so the sample strip can scroll
// from edge to edge, while the image area and the title bring their own 16.
void GeneratePromptViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(PromptGeneratorConfigurable::kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 16, 0, 24);
    column->setSpacing(16);

    auto* area = new LayerView(root);
    area->setObjectName(QStringLiteral("ImageSelectView"));
    area->layer().setCornerRadius(20);
    area->layer().setBorderWidth(1.5);
    area->setMinimumHeight(280);
    area->setCursor(Qt::PointingHandCursor);
    area->setAccessibleName(tr("Choose a picture"));
    m_imageSelectView = area;
    auto* inside = new QVBoxLayout(area);
    inside->setSpacing(10);
    // Equal stretches here and after the texts keep the icon and its two labels in the vertical
    // middle, however far the area grows above its minimum of 280.
    inside->addStretch(1);
    m_plusIcon = new ImageView(ImageAssets::named(QStringLiteral("plusIcon")), area);
    m_plusIcon->setObjectName(QStringLiteral("plusIcon"));
    m_plusIcon->setFixedSize(44, 44);
    m_plusIcon->setContentMode(ContentMode::ScaleAspectFit);
    inside->addWidget(m_plusIcon, 0, Qt::AlignHCenter);
    auto* heading = new Label(localized(QStringLiteral("Upload a photo")), area);
    heading->setObjectName(QStringLiteral("primaryTextLabel"));
    heading->setFont(Typography::font(FontFace::SemiBold, 17));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    heading->setAlignment(Qt::AlignCenter);
    inside->addWidget(heading);
    m_secondaryTextLabel = new Label(localized(QStringLiteral("Turn any photo into a prompt you can use and edit.")), area);
    m_secondaryTextLabel->setObjectName(QStringLiteral("secondaryTextLabel"));
    m_secondaryTextLabel->setFont(Typography::font(FontFace::Regular, 14));
    m_secondaryTextLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_secondaryTextLabel->setNumberOfLines(0);
    inside->addWidget(m_secondaryTextLabel);
    inside->addStretch(1);
    auto* areaRow = new QVBoxLayout;
    areaRow->setContentsMargins(16, 0, 16, 0);
    areaRow->addWidget(area);
    column->addLayout(areaRow);

    auto* samplesTitle = new Label(localized(QStringLiteral("Try a sample")), root);
    samplesTitle->setObjectName(QStringLiteral("samplesTitleLabel"));
    samplesTitle->setFont(Typography::font(FontFace::SemiBold, 16));
    samplesTitle->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    samplesTitle->setContentsMargins(16, 8, 16, 0);
    column->addWidget(samplesTitle);

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    m_sampleCollectionView = new CollectionView(std::move(layout), root);
    m_sampleCollectionView->setObjectName(QStringLiteral("sampleCollectionView"));
    m_sampleCollectionView->setAccessibleName(samplesTitle->text());
    Accessibility::setLabelFor(samplesTitle, m_sampleCollectionView);
    // The strip is exactly one cell high: a second row of 120 with 10 between would need 250, so
    // the samples stay in a single scrolling row.
    m_sampleCollectionView->setFixedHeight(int(kSampleHeight));
    column->addWidget(m_sampleCollectionView);
    column->addStretch(1);
    setView(root);
}

void GeneratePromptViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    // The member is a plain QWidget pointer, so the layer is reached by a cast. loadView gave the
    // layer its radius and border width; the colours are added here.
    if (auto* area = qobject_cast<LayerView*>(m_imageSelectView)) {
        area->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
        area->layer().setBorderColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    }
    setupViews();
}

// Needs the widgets made by loadView and is called once, from viewDidLoad: a second call would add
// another tap recognizer to the image area.
void GeneratePromptViewController::setupViews()
{
    // The tint colours the icon only when it is drawn as a template, so the mode goes together
    // with the colour.
    m_plusIcon->setRenderingMode(ImageRenderingMode::Template);
    m_plusIcon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceHighest()));
    setupNavigationBar();
    m_sampleCollectionView->setDelegate(this);
    m_sampleCollectionView->setDataSource(this);
    // cellForItem dequeues by this same identifier, so the class has to be registered under it
    // before the first dequeue.
    m_sampleCollectionView->registerCell<ImageCell>(QString::fromLatin1(ImageCell::kReuseIdentifier));
    setLineSpacing(m_secondaryTextLabel, 8);
    m_secondaryTextLabel->setAlignment(Qt::AlignCenter);
    // The area is a control: a click, Tab then Space or Return, and a screen reader's press.
    (new TapGestureRecognizer(m_imageSelectView))->addAction([this](GestureRecognizer&) { openPhotoLab(); });
}

// Works without a navigation controller too: the bar's background is then left alone, and the back
// item is still built, with a null navigation pointer.
void GeneratePromptViewController::setupNavigationBar()
{
    NavigationController* navigation = navigationController();
    if (navigation) navigation->navigationBar()->setBackgroundColor(Color(Qt::transparent));
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Prompt Generator")), navigation);
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

// The bar is shown again on each appearance, since viewWillDisappear hides it when a pushed screen
// covers this one.
void GeneratePromptViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void GeneratePromptViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Only when leaving the stack or covered by a pushed screen; a presented screen over it keeps the bar.
    if (NavigationController* navigation = navigationController(); navigation && navigation->topViewController() != this)
        navigation->setNavigationBarHidden(true, false);
}

// A missing reader and a reader without a value both give an empty list, so the strip then has no
// items. Two calls may return different lists, so an index checked against one must not be used on
// another.
QList<GeneratePrompt> GeneratePromptViewController::demoPrompts()
{
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getDemoPrompt;
    if (!reader) return {};
    return reader->execute().value_or(QList<GeneratePrompt>());
}

// Joins the two parts as they are and adds no slash: a host of "h/" with "a.png" gives "h/a.png".
// A sample without a demo_image gives the host alone.
QString GeneratePromptViewController::sampleAddress(const GeneratePrompt& sample)
{
    return Settings::shared().assetHost + sample.demo_image.value_or(QString());
}

int GeneratePromptViewController::numberOfItems(CollectionView&, int) { return int(demoPrompts().size()); }

// The list is read again here, apart from the reading in numberOfItems, so the item is checked
// once more; one that no longer exists gets the dequeued cell back unfilled.
CollectionViewCell* GeneratePromptViewController::cellForItem(CollectionView& collection, const IndexPath& path)
{
    auto* cell = collection.dequeueReusableCell<ImageCell>(QString::fromLatin1(ImageCell::kReuseIdentifier), path);
    const QList<GeneratePrompt> samples = demoPrompts();
    if (!cell || path.item < 0 || path.item >= samples.size()) return cell;
    // Object names count from zero and spoken names from one: item 0 is sampleCell0 and is read
    // out as "Sample picture 1".
    cell->setObjectName(QStringLiteral("sampleCell%1").arg(path.item));
    cell->setAccessibleName(tr("Sample picture %1").arg(path.item + 1));
    const QUrl address(sampleAddress(samples[path.item]));
    if (!address.isValid() || !ImageLoader::isLoadable(address)) return cell;
    ImageLoadOptions options;
    // The loader is told not to set the picture itself; the completion below hands it to the cell
    // through done, which also takes a failure's text.
    options.avoidAutoSetImage = true;
    options.scaleDownLargeImages = true;
    const ImageCell::LoadCompletion done = ImageCell::completionFor(cell);
    ImageLoader::shared().setImage(cell->imageView(), address, Image(), options,
                                   [done](Result<LoadedImage, ImageLoadError> loaded) {
                                       // A load replaced by a later one for the same cell must
                                       // not blank the picture that one brought.
                                       if (loaded.isSuccess()) done(loaded.value().image, std::nullopt);
                                       else if (loaded.error().kind != ImageLoadError::Kind::Cancelled) done(Image(), loaded.error().description());
                                   });
    return cell;
}

std::optional<QSizeF> GeneratePromptViewController::sizeForItem(CollectionView&, const IndexPath&)
{
    return QSizeF(kSampleWidth, kSampleHeight);
}

std::optional<QMarginsF> GeneratePromptViewController::insetForSection(CollectionView&, int)
{
    // The trailing 30 as given; a leading 16 lines the strip up with the image area.
    return QMarginsF(16, 0, 30, 0);
}

// Selection serves only as a tap here: the mark is cleared at once, then the row goes on to
// selectSample.
void GeneratePromptViewController::didSelectItem(CollectionView& collection, const IndexPath& path)
{
    collection.deselectItem(path, false);
    selectSample(path.item);
}

// Returns silently when the row is out of range, there is no connection or there is no downloader.
// These checks come before showLoader, because only the download's callback takes the loader away
// again.
void GeneratePromptViewController::selectSample(int row)
{
    const QList<GeneratePrompt> samples = demoPrompts();
    if (row < 0 || row >= samples.size()) return;
    const QString address = sampleAddress(samples[row]);
    if (!CheckInternet::isOnline() || !downloadOnlineAsset) return;
    showLoader(*this);
    // The download may outlast the screen. The guarded pointer turns null when the screen is
    // destroyed, and the callback tests it before using it.
    QPointer<GeneratePromptViewController> self(this);
    downloadOnlineAsset->execute(address, [self, row](std::optional<Image> image) {
        // The loader goes first, whatever the outcome, so a failed download or a null picture does
        // not leave it standing.
        if (self) hideLoader(*self);
        if (!image || image->isNull() || !self) return;
        // The list may have changed meanwhile: the row is looked up again.
        const QList<GeneratePrompt> now = demoPrompts();
        // Only the upper bound is tested again, as row was found non-negative before the download.
        // If the list shrank from 5 samples to 3 meanwhile, row 4 ends here.
        if (row >= now.size()) return;
        self->openProcessing(true, now[row].prompt, *image);
    });
}

void GeneratePromptViewController::openPhotoLab()
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::PromptGenerator;
    request.outputType = PhotoLabOutputType::original;
    // The picked picture comes back to this screen, in photoLabDidFinish.
    request.labDelegate = this;
    request.presentation = ModalPresentationStyle::FullScreen;
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments and hides the free function.
    ornivel::openPhotoLab(*this, request);
}

// An absent or null original ends here, before openProcessing, so the job lock is not taken and
// another pick can follow. Passing false and no prompt makes the processing screen request the
// text for this picture.
void GeneratePromptViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    if (!dataset.original || dataset.original->isNull()) return;
    openProcessing(false, std::nullopt, *dataset.original);
}

void GeneratePromptViewController::openProcessing(bool demo, const std::optional<QString>& prompt, const Image& image)
{
    // A pick made while another job holds the lock is dropped. The lock is taken before the block
    // is queued, so two calls in a row cannot both present a screen.
    if (!m_jobLock.take()) return;
    QPointer<GeneratePromptViewController> self(this);
    MainQueue::async(this, [self, demo, prompt, image] {
        if (!self) return;
        auto screen = std::make_shared<PGProcessingViewController>(self->m_container);
        // The release comes when the screen object is destroyed, not when it is dismissed. The
        // lock is the connection's receiver, so Qt drops the connection if this controller goes
        // first.
        connect(screen.get(), &QObject::destroyed, &self->m_jobLock, &JobLock::release);
        screen->isDemo = demo;
        screen->prompt = prompt;
        screen->setDelegate(self.data());
        // The processing screen reads isDemo, prompt and image in its viewDidLoad, so they are set
        // before it is presented.
        screen->image = image;
        self->m_processing = screen.get();
        self->present(screen, true);
    });
}

// Called by the processing screen right after it asks for its own dismissal. The text may be empty
// and is passed on as it is; without a navigation controller the pop is skipped and the delegate
// is still told.
void GeneratePromptViewController::pastePrompt(const QString& prompt)
{
    // The pop may be the end of this screen: nothing of it is read after.
    const WeakDelegate<GeneratePromptDelegate> receiver = m_delegate;
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
    if (GeneratePromptDelegate* host = receiver.get()) host->didGeneratePrompt(prompt);
}

} // namespace ornivel
