/*
 * Shows the pictures of a finished batch: one large, a strip of thumbnails under it, a save
 * control in the navigation bar and a Save All button. A choice in the strip goes through
 * selectImage, which moves the selection, refreshes the save icon and starts a background read for
 * the large view. Both ways of saving hand pictures to the view model and come back through the
 * main queue before they touch any state here. savedImagesIndices, m_savingIndices and m_savingAll
 * together decide what may still be saved. resultantImages should be filled before the view loads,
 * because viewDidLoad takes the first picture from it.
 */
#include "features/roads/face/batch/BatchUpscaleResultsViewController.h"

#include "features/blocks/results/FullScreenImageViewController.h"
#include "features/blocks/results/PaddedResultsImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultPictureName.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/FreedMemory.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/NotKeptAlert.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QEvent>
#include <QVBoxLayout>

namespace ornivel {

namespace {
// viewDidLoad registers the cell class under this identifier and cellForItem asks for cells by it,
// so both must use the same one.
const QString kCell = QString::fromLatin1(PaddedResultsImageCellCollectionViewCell::kReuseIdentifier);
}

BatchUpscaleResultsViewController::BatchUpscaleResultsViewController() : BaseViewController(kIdentifier) {}

// The release is queued because members, resultantImages among them, are destroyed only after this
// body ends; a direct call would come while the pictures are still held. The closure captures
// nothing, so it can run once the screen is gone.
BatchUpscaleResultsViewController::~BatchUpscaleResultsViewController()
{
    // Once the pictures are gone (their files with them), so is the memory their readings took.
    MainQueue::async([] { FreedMemory::release(); });
}

void BatchUpscaleResultsViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("batchUpscaleResultsView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(16);
    m_contentView = new QWidget(root);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    auto* content = new QVBoxLayout(m_contentView);
    content->setContentsMargins(0, 0, 0, 0);
    m_primaryImageView = new ImageView(m_contentView);
    m_primaryImageView->setObjectName(QStringLiteral("primaryImageView"));
    m_primaryImageView->setAccessibleName(QStringLiteral("View full screen"));
    m_primaryImageView->setContentMode(ContentMode::ScaleAspectFit);
    m_primaryImageView->setCursor(Qt::PointingHandCursor);
    content->addWidget(m_primaryImageView);
    // The only item with a stretch factor, so the picture takes the height the rest leaves.
    // Margins (12 + 24), two gaps of 16, the strip (72) and the button (56) use 196, so a root 800
    // high gives the picture 604.
    column->addWidget(m_contentView, 1);

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    // Both spacings must stay 0: stripInsets counts the row as thumbnails side by side without
    // gaps, and any spacing would put the centred row off.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_strip = new CollectionView(std::move(layout), root);
    m_strip->setObjectName(QStringLiteral("resultantImagesCollectionView"));
    m_strip->setFixedHeight(kStripHeight);
    column->addWidget(m_strip);

    m_saveAllButton = new Button(localized(QStringLiteral("Save All")), root);
    m_saveAllButton->setObjectName(QStringLiteral("saveAllButton"));
    m_saveAllButton->setImage(ImageAssets::named(QStringLiteral("downloadBlack")));
    m_saveAllButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_saveAllButton->setTintColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_saveAllButton->setImagePadding(8);
    m_saveAllButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_saveAllButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_saveAllButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_saveAllButton->setCornerRadius(16);
    m_saveAllButton->setFixedHeight(56);
    m_saveAllButton->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_saveAllButton);
    connect(m_saveAllButton, &Button::clicked, this, &BatchUpscaleResultsViewController::didTapSaveAllButton);
    setView(root);
}

void BatchUpscaleResultsViewController::viewDidLoad()
{
    // The back control keeps this callback, so it holds a QPointer, which turns null when the
    // controller is destroyed, instead of a bare this.
    QPointer<BatchUpscaleResultsViewController> self(this);
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Results")), navigationController(), [self] {
        if (self) self->didTapBack();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));

    m_saveControl = makeDownloadIconView();
    m_saveControl->setObjectName(QStringLiteral("saveControl"));
    m_saveControl->setCursor(Qt::PointingHandCursor);
    // Found by object name inside the control. findChild gives null when there is no such child,
    // which is why refreshSaveIcon checks the pointer.
    m_saveButtonIcon = m_saveControl->findChild<ImageView*>(QStringLiteral("iconImageView"));
    auto* saveTap = new TapGestureRecognizer(m_saveControl);
    saveTap->addAction([this](GestureRecognizer&) { didTapSave(); });
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(m_saveControl.data()));

    // Calls showPrimary and not selectImage, which would also reload a strip that has no data
    // source yet. selectedImageIndex starts at 0, so the large view and the strip's tick agree.
    if (!resultantImages.isEmpty()) showPrimary(0);
    // Lets eventFilter see each resize of the large view, so that a picture read for a small box
    // can be read again for a larger one.
    m_primaryImageView->installEventFilter(this);
    auto* imageTap = new TapGestureRecognizer(m_primaryImageView);
    imageTap->addAction([this](GestureRecognizer&) { didTapPrimaryImageView(); });

    m_strip->setDelegate(this);
    m_strip->setDataSource(this);
    m_strip->registerCell<PaddedResultsImageCellCollectionViewCell>(kCell);
}

void BatchUpscaleResultsViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // viewWillDisappear hides the bar again, so the two must stay a pair: the back and save
    // controls live in this bar.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void BatchUpscaleResultsViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_notKeptSaid) return;
    // Set before the pictures are looked at, so coming back from the full-screen view does not
    // tell the same thing twice.
    m_notKeptSaid = true;
    // Paid for and shown from memory: the disk that could not take them is said, nothing is sent again.
    std::optional<FileNotWritten> why;
    int held = 0;
    for (const UpscaledPicture& picture : resultantImages) {
        if (!picture.notStored()) continue;
        // The first reason stands for all of them, while every such picture is counted. Of five
        // pictures with the second and fourth held in memory, the alert gets the second one's
        // reason and the number 2.
        if (!why) why = picture.notStored();
        ++held;
    }
    if (why) NotKeptAlert::show(*this, *why, held);
}

void BatchUpscaleResultsViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

// This accessor and the three below call view() first so that loadView has built the tree; before
// that the pointers are null.
QWidget* BatchUpscaleResultsViewController::contentView() { view(); return m_contentView; }
ImageView* BatchUpscaleResultsViewController::primaryImageView() { view(); return m_primaryImageView; }
CollectionView* BatchUpscaleResultsViewController::resultantImagesCollectionView() { view(); return m_strip; }
Button* BatchUpscaleResultsViewController::saveAllButton() { view(); return m_saveAllButton; }

DialogViewController& BatchUpscaleResultsViewController::genericDialogueViewController()
{
    // Made on first use and then reused. The delegate is this controller, so the dialog's buttons
    // arrive at didTapPrimary, didTapSecondary and didClose.
    if (!m_dialog) {
        m_dialog = std::make_shared<DialogViewController>();
        m_dialog->delegate.reset(this);
    }
    return *m_dialog;
}

// The strip.

QMarginsF BatchUpscaleResultsViewController::stripInsets(double stripWidth, double stripHeight, int count)
{
    // A thumbnail is as wide as the strip is high, less 4. In a strip of 400 by 72, four take 4 ×
    // 68 = 272 and leave 64 on each side; six take 408, more than 400, so the insets are zero and
    // the row starts at the edge.
    const double used = (stripHeight - 4) * count;
    if (used > stripWidth) return {};
    const double side = (stripWidth - used) / 2;
    return QMarginsF(side, 0, side, 0);
}

CornerRadii BatchUpscaleResultsViewController::thumbnailCorners(int index, int count)
{
    CornerRadii corners;
    if (index == 0) corners.topLeft = corners.bottomLeft = kThumbnailCornerRadius;
    else if (index == count - 1) corners.topRight = corners.bottomRight = kThumbnailCornerRadius;
    return corners;
}

int BatchUpscaleResultsViewController::numberOfItems(CollectionView&, int)
{
    return int(resultantImages.size());
}

CollectionViewCell* BatchUpscaleResultsViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<PaddedResultsImageCellCollectionViewCell>(kCell, path);
    if (!cell) return nullptr;
    if (path.item < resultantImages.size()) cell->cellImageView()->setImage(resultantImages[path.item].thumbnail());
    // A list item, whose selection a screen reader says (a picture's it does not).
    cell->setAccessibleName(ResultPictureName::of(path.item, resultantImages.size(), {}));
    // Set on every cell, since a reused cell may have been the first or the last.
    cell->cellImageView()->setCornerRadii(thumbnailCorners(path.item, int(resultantImages.size())));
    // The tick marks the chosen picture, not a saved one. selectImage reloads the whole strip, so
    // the old tick goes as the new one appears.
    cell->selectedTickMarkView()->setVisible(path.item == selectedImageIndex);
    return cell;
}

std::optional<QSizeF> BatchUpscaleResultsViewController::sizeForItem(CollectionView& view, const IndexPath&)
{
    const double height = view.viewport()->height();
    // The width must stay the same height − 4 that stripInsets counts with, or the centring
    // breaks. A viewport 72 high gives cells of 68 by 72.
    return QSizeF(height - 4, height);
}

std::optional<QMarginsF> BatchUpscaleResultsViewController::insetForSection(CollectionView& view, int)
{
    return stripInsets(view.viewport()->width(), view.viewport()->height(), int(resultantImages.size()));
}

void BatchUpscaleResultsViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    selectImage(path.item);
}

void BatchUpscaleResultsViewController::selectImage(int index)
{
    // An index outside the list changes nothing, so after this check the selection always points
    // at a picture.
    if (index < 0 || index >= resultantImages.size()) return;
    selectedImageIndex = index;
    // Must be worked out before refreshSaveIcon, which reads it. With pictures 0 and 2 saved,
    // choosing 1 brings the download icon and choosing 2 the tick.
    isSavedCurrent = savedImagesIndices.contains(index);
    refreshSaveIcon();
    showPrimary(index);
    // Comes after selectedImageIndex is set, because cellForItem compares each item with it to
    // place the tick.
    m_strip->reloadData();
}

QSize BatchUpscaleResultsViewController::primaryBox() const
{
    const QSize points = m_primaryImageView->size();
    // Before the first layout the view has no size yet: read for a large view; a resize reads again.
    if (points.isEmpty()) return QSize(1024, 1024);
    // Pictures are read in device pixels, not in points: a view of 600 by 400 on a screen with
    // ratio 2 asks for 1200 by 800.
    return (QSizeF(points) * m_primaryImageView->devicePixelRatioF()).toSize();
}

void BatchUpscaleResultsViewController::showPrimary(int index)
{
    if (index < 0 || index >= resultantImages.size()) return;
    // A copy, so that the worker reads its own picture and never touches resultantImages, which
    // belongs to the main thread.
    const UpscaledPicture picture = resultantImages[index];
    // The thumbnail stands in only when the picture changes. When a resize reads the same picture
    // again, the sharper image already there stays up until the new one arrives. The comparison
    // needs the old m_primaryIndex, so that is updated further down.
    if (index != m_primaryIndex) m_primaryImageView->setImage(picture.thumbnail());
    // What it opens full screen: the picture chosen.
    m_primaryImageView->setAccessibleDescription(ResultPictureName::of(index, resultantImages.size(), {}));
    m_primaryIndex = index;
    m_primaryBox = primaryBox();
    // Numbers the readings. If picture 1 is chosen as request 4 and picture 2 as request 5, a late
    // reading of picture 1 finds 4 against 5 and is dropped instead of covering picture 2.
    const quint64 request = ++m_primaryRequest;
    const QSize box = m_primaryBox;
    BackgroundWork::run([picture, box] { return picture.fitting(box); }, this, [this, request](Image read) {
        // A picture that cannot be read leaves its thumbnail in the large view.
        if (request != m_primaryRequest || read.isNull() || !m_primaryImageView) return;
        m_primaryImageView->setImage(read);
    });
}

bool BatchUpscaleResultsViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A larger view reads the picture again at its new size; a smaller one scales what it has.
    if (watched == m_primaryImageView && event->type() == QEvent::Resize && m_primaryIndex >= 0) {
        const QSize box = primaryBox();
        // value() gives a default picture when the index is past the end, where operator[] would
        // not check.
        const QSize full = resultantImages.value(m_primaryIndex).pixelSize();
        const bool larger = box.width() > m_primaryBox.width() || box.height() > m_primaryBox.height();
        const bool fitsMore = m_primaryBox.width() < full.width() && m_primaryBox.height() < full.height();
        if (larger && fitsMore) showPrimary(m_primaryIndex);
    }
    // The resize is only observed here; the base class decides whether the event goes on to the
    // view.
    return BaseViewController::eventFilter(watched, event);
}

// Saving.

void BatchUpscaleResultsViewController::refreshSaveIcon()
{
    // Null until viewDidLoad has made the control, or when the control has no such icon.
    if (!m_saveButtonIcon) return;
    // The tick is white; on the bar it is tinted like the download icon it replaces.
    m_saveButtonIcon->setImage(ImageAssets::named(isSavedCurrent ? QStringLiteral("tickWhiteThin") : QStringLiteral("downloadBlack")));
    m_saveButtonIcon->update();
}

void BatchUpscaleResultsViewController::showSaveFailure(const QString& failure)
{
    // Refused access is the usual cause; any other failure says what went wrong.
    const QString message = failure.isEmpty() ? QStringLiteral("Please give Photo Library access in settings in order to save photos.") : failure;
    showAlert(*this, QStringLiteral("Error"), message, false, QStringLiteral("Ok"));
}

void BatchUpscaleResultsViewController::didTapSave()
{
    if (resultantImages.isEmpty()) return Diagnostics::log(QStringLiteral("didTapSave()"), QStringLiteral("No image to save"));
    // Kept apart from selectedImageIndex, since the user may choose another picture while this one
    // is being written.
    const int index = selectedImageIndex;
    if (savedImagesIndices.contains(index)) return Diagnostics::log(QStringLiteral("didTapSave()"), QStringLiteral("Image already saved"));
    // A second press before the first save has ended would write the picture twice.
    if (m_savingAll || m_savingIndices.contains(index))
        return Diagnostics::log(QStringLiteral("didTapSave()"), QStringLiteral("Image is being saved"));
    m_savingIndices << index;
    QPointer<BatchUpscaleResultsViewController> self(this);
    viewModel.save(resultantImages[index], [self, index](bool success, QString failure) {
        // The view model may answer on one of the photo library's threads. The lists of saved and
        // running saves have no lock, so they are changed only on the main queue.
        MainQueue::async([self, index, success, failure] {
            if (!self) return;
            // Taken off after a failure too, so that the picture can be saved again.
            self->m_savingIndices.removeAll(index);
            if (!success) return self->showSaveFailure(failure);
            // A Save All that ended meanwhile may already have listed this index, and it should
            // stand there once.
            if (!self->savedImagesIndices.contains(index)) self->savedImagesIndices << index;
            // The icon speaks for the chosen picture. If picture 1 was being saved and 3 is now
            // chosen, 1 is noted as saved but the icon stays as it is for 3.
            if (self->selectedImageIndex == index) {
                self->isSavedCurrent = true;
                self->refreshSaveIcon();
            }
        });
    });
}

void BatchUpscaleResultsViewController::didTapSaveAllButton()
{
    if (hasSavedAllImages) return Diagnostics::log(QStringLiteral("didTapSaveAllButton(_:)"), QStringLiteral("Has saved all the images"));
    if (resultantImages.isEmpty()) return Diagnostics::log(QStringLiteral("didTapSaveAllButton(_:)"), QStringLiteral("No images to save"));
    // A second press before the first Save All has ended would write every picture twice.
    if (m_savingAll) return Diagnostics::log(QStringLiteral("didTapSaveAllButton(_:)"), QStringLiteral("The images are being saved"));
    // Leaves out pictures already saved and those a single save is still writing. Of five pictures
    // with 0 saved and 3 on its way, 1, 2 and 4 are handed over.
    QList<UpscaledPicture> unsaved;
    for (int i = 0; i < resultantImages.size(); ++i)
        if (!savedImagesIndices.contains(i) && !m_savingIndices.contains(i)) unsaved << resultantImages[i];
    // Also makes didTapSave turn away single saves until the run ends.
    m_savingAll = true;
    QPointer<BatchUpscaleResultsViewController> self(this);
    viewModel.saveAll(unsaved, [self](bool success, QString) {
        MainQueue::async([self, success] {
            // Comes before the check of self, so the event is logged whether the run succeeded or
            // not, and even when the screen has been left.
            AnalyticalManager::shared().logEvent(QStringLiteral("Save"), QStringLiteral("Save_all_batch_upscale"));
            // Cleared on failure too, which lets Save All be pressed again.
            if (self) self->m_savingAll = false;
            // A failed save-all shows nothing: the button keeps its title and the view model logged why.
            if (!self || !success) return;
            self->markAllSaved();
        });
    });
}

void BatchUpscaleResultsViewController::markAllSaved()
{
    // From here on Save All does nothing more and didTapBack leaves without asking.
    hasSavedAllImages = true;
    isSavedCurrent = true;
    refreshSaveIcon();
    // Built anew so that each index stands once, in order: with three pictures, [2, 0] becomes [0,
    // 1, 2].
    savedImagesIndices.clear();
    for (int i = 0; i < resultantImages.size(); ++i) savedImagesIndices << i;
    m_saveAllButton->setTitle(localized(QStringLiteral("Saved!")));
    m_saveAllButton->setImage(ImageAssets::named(QStringLiteral("tickWhiteThin")));
}

void BatchUpscaleResultsViewController::didTapBack()
{
    NavigationController* navigation = navigationController();
    if (hasSavedAllImages) {
        if (navigation) navigation->popViewController(true);
        return;
    }
    // Called only so that m_dialog exists; showDialog takes the shared pointer, not the reference
    // returned here.
    genericDialogueViewController();
    showDialog(*this, m_dialog, DialogType::DiscardResult);
}

void BatchUpscaleResultsViewController::didTapPrimary(DialogViewController& dialog)
{
    // The primary button only closes the question, and the results stay on screen.
    dialog.dismiss(true);
}

void BatchUpscaleResultsViewController::didTapSecondary(DialogViewController& dialog, const QString&)
{
    QPointer<BatchUpscaleResultsViewController> self(this);
    // The screen is popped only after the dialog has gone, and by then the controller may be gone
    // as well, hence the QPointer.
    dialog.dismiss(true, [self] {
        if (self && self->navigationController()) self->navigationController()->popViewController(true);
    });
}

void BatchUpscaleResultsViewController::didClose(DialogViewController&)
{
    // Closing the dialog leaves the results up; nothing is popped or saved.
    Diagnostics::log(QStringLiteral("closeTapped(on:)"), QStringLiteral("handle close tap"));
}

void BatchUpscaleResultsViewController::didTapPrimaryImageView()
{
    // Covers an empty batch too: the index is then 0 and the size 0.
    if (selectedImageIndex < 0 || selectedImageIndex >= resultantImages.size())
        return Diagnostics::log(QStringLiteral("didTapPrimaryImageView()"), QStringLiteral("invalid selected image index"));
    if (m_openingFullScreen) return;
    // Without this flag, a second tap during the read would push a second viewer.
    m_openingFullScreen = true;
    // The full-screen view zooms: it gets the whole picture, read off the main thread.
    const UpscaledPicture picture = resultantImages[selectedImageIndex];
    BackgroundWork::run([picture] { return picture.full(); }, this, [this](Image full) {
        // Cleared before the early returns, so a picture that could not be read does not block
        // later taps.
        m_openingFullScreen = false;
        if (full.isNull()) return;
        auto viewer = Storyboard(QStringLiteral("Main")).instantiate<FullScreenImageViewController>(QStringLiteral("FullScreenImageViewController"));
        if (!viewer) return;
        viewer->image = full;
        if (NavigationController* navigation = navigationController()) navigation->pushViewController(viewer, true);
    });
}

ImageView* BatchUpscaleResultsViewController::saveButtonIcon() const
{
    // Does not load the view, unlike the accessors above, so it is null until viewDidLoad has run.
    return m_saveButtonIcon;
}

} // namespace ornivel
