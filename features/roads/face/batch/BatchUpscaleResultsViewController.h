#pragma once

#include "data/storage/UpscaledPicture.h"
#include "features/roads/face/batch/BatchUpscaleResultsViewModel.h"
#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/base/CornerRadii.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace ornivel {

class Button;
class CollectionView;
class DialogViewController;
class ImageView;

// The pictures of one batch upscale: one large, a strip of thumbnails to choose from, save the
// chosen one or all of them into the album. Leaving before everything is saved asks first.
// The pictures stay files: the strip shows their thumbnails, the large view a decoding at its
// own size, and only saving and the full-screen view read one whole; the files go with the screen.
class BatchUpscaleResultsViewController : public BaseViewController,
                                          public CollectionViewDataSource,
                                          public CollectionViewDelegate,
                                          public dialogDelegate {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("BatchUpscaleResultsViewController");
    static constexpr int kStripHeight = 72;
    static constexpr double kThumbnailCornerRadius = 8;

    BatchUpscaleResultsViewController();
    ~BatchUpscaleResultsViewController() override;

    bool isSavedCurrent = false;
    QList<UpscaledPicture> resultantImages;
    int selectedImageIndex = 0;
    QList<int> savedImagesIndices;
    BatchUpscaleResultsViewModel viewModel;
    bool hasSavedAllImages = false;

    QWidget* contentView();
    ImageView* primaryImageView();
    CollectionView* resultantImagesCollectionView();
    Button* saveAllButton();
    ImageView* saveButtonIcon() const;
    QWidget* saveControl() const { return m_saveControl; }
    DialogViewController& genericDialogueViewController();

    void didTapSave();
    void didTapSaveAllButton();
    void didTapPrimaryImageView();
    void didTapBack();
    void selectImage(int index);

    // The strip's thumbnails are strip height − 4 wide; centred when narrower than the strip.
    static QMarginsF stripInsets(double stripWidth, double stripHeight, int count);
    // The first thumbnail rounds its two left corners, the last its two right ones (a single one
    // counts as the first); the others stay square.
    static CornerRadii thumbnailCorners(int index, int count);

    // CollectionViewDataSource, CollectionViewDelegate
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath&) override;
    std::optional<QMarginsF> insetForSection(CollectionView& view, int) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;
    // dialogDelegate
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController& dialog) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The selected picture in the large view: its thumbnail at once, then read at the view's size.
    void showPrimary(int index);
    QSize primaryBox() const;
    void refreshSaveIcon();
    void markAllSaved();
    void showSaveFailure(const QString& failure);

    std::shared_ptr<DialogViewController> m_dialog;
    QPointer<QWidget> m_contentView;
    QPointer<ImageView> m_primaryImageView;
    QPointer<CollectionView> m_strip;
    QPointer<Button> m_saveAllButton;
    QList<int> m_savingIndices; // single saves on their way
    bool m_savingAll = false;   // a Save All on its way
    QPointer<ImageView> m_saveButtonIcon;
    QPointer<QWidget> m_saveControl;
    int m_primaryIndex = -1;
    QSize m_primaryBox;          // the box the large view's picture was read for
    quint64 m_primaryRequest = 0; // readings that finish after a newer one are dropped
    bool m_openingFullScreen = false;
    bool m_notKeptSaid = false; // pictures held in memory are said once, as the screen first shows
};

} // namespace ornivel
