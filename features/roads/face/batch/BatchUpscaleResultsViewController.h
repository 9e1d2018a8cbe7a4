#pragma once

#include "features/roads/face/batch/BatchUpscaleResultsViewModel.h"
#include "platform/core/Image.h"
#include "platform/kit/CollectionViewDataSource.h"
#include "platform/kit/CollectionViewDelegate.h"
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
    QList<Image> resultantImages;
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
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void refreshSaveIcon();
    void markAllSaved();
    void showSaveFailure(const QString& failure);

    std::shared_ptr<DialogViewController> m_dialog;
    QPointer<QWidget> m_contentView;
    QPointer<ImageView> m_primaryImageView;
    QPointer<CollectionView> m_strip;
    QPointer<Button> m_saveAllButton;
    QPointer<ImageView> m_saveButtonIcon;
    QPointer<QWidget> m_saveControl;
};

} // namespace ornivel
