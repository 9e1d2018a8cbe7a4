#pragma once

#include "data/records/CropAspect.h"
#include "features/roads/crop_outpaint/crop/CropImageViewDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/photolab/CropStepConfigurable.h"
#include "ui/photolab/CropViewControllerDelegate.h"

#include <QList>

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class CollectionView;
class CropImageView;
class HomeViewModel;
class ImageView;

// The crop step of the photo lab: the picked picture on the crop canvas, the remote list of crop
// ratios under it, and "Next", which hands the crop to the lab (finish, or on to the mask step).
// The lab is reached only through CropViewControllerDelegate, which it sets with the picture
// before pushing the screen.
class CropViewController : public BaseViewController, public CropStepConfigurable, public CropImageViewDelegate,
                           public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kItemSide = 45;
    static constexpr double kInsetGrid = 20;

    CropViewController();
    ~CropViewController() override;

    CropViewControllerDelegate* delegate() const { return m_delegate.get(); }
    // CropStepConfigurable.
    void setDelegate(CropViewControllerDelegate* delegate) override { m_delegate.reset(delegate); }
    void setInputImage(const std::optional<Image>& image) override;
    // The home state whose remote configuration gives the ratios (the shared one unless set).
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_home = std::move(home); }

    std::optional<qint64> selectedAspectID = 1;
    std::optional<Image> inputImage;
    bool isApplyEnabled = true;

    ImageView* cropIcon() const { return m_cropIcon; }
    CollectionView* aspectCollectionView() const { return m_aspectCollectionView; }
    CropImageView* cropView() const { return m_cropView; }
    Button* nextButton() const { return m_nextButton; }

    // The remote list, read afresh.
    QList<CropAspect> aspects() const;
    void selectAspect(int row);
    void applySelectedAspectRatio();
    void didTapOnRightButton();
    void didTapOnBackButton();

    // CropImageViewDelegate.
    void cropImageViewDidReset(CropImageView&) override;
    void cropImageViewDidBeginEditing(CropImageView&) override { isApplyEnabled = false; }
    void cropImageViewDidEndEditing(CropImageView&) override { isApplyEnabled = true; }

    // Collection.
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    HomeViewModel& home() const;
    void setupCropView();
    void setupNavigationBar();
    void setupViews();
    void logCropApplied();

    WeakDelegate<CropViewControllerDelegate> m_delegate;
    std::shared_ptr<HomeViewModel> m_home;
    CropImageView* m_cropView = nullptr;
    ImageView* m_cropIcon = nullptr;
    CollectionView* m_aspectCollectionView = nullptr;
    Button* m_nextButton = nullptr;
};

} // namespace ornivel
