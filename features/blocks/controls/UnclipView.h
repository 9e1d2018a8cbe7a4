#pragma once

#include "data/records/FeatureType.h"
#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace ornivel {

class Button;
class FeatureNotAvailableLabelView;
class HomeViewModel;
class ImageView;
class SettingHeaderView;
class UnclipViewDelegate;
class ViewController;

// The reference-image control: empty (a plus and a prompt to add a picture), a picture (its
// thumbnail, a change area and a remove button), or unavailable for the chosen model (dimmed,
// the picture dropped). isUpdated: a picture is shown.
class UnclipView : public QWidget, public PhotoLabDelegate {
    Q_OBJECT
public:
    // Picks one picture over a screen and hands it to done (the uncropped original, the crop,
    // the mask); a user who leaves without a picture means done is never called.
    using Done = std::function<void(const Image& original, const Image& cropped, const Image& mask)>;
    using PhotoPicker = std::function<void(ViewController* parent, Done done)>;
    // A replacement of the photo lab (tests); none opens the lab, which reports to this view.
    static void setPhotoPicker(PhotoPicker picker);
    static PhotoPicker photoPicker();

    explicit UnclipView(QWidget* parent = nullptr);

    UnclipViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UnclipViewDelegate* delegate);
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home);
    void setShowingFromTTIBaseViewModel(bool fromInput);
    void setupInfoButton();
    FeatureType featureType = FeatureType::textToImage;

    // Set by the host, then reloadImage(); the view catches up on the next turns of the main queue.
    Image image;
    void reloadImage();
    bool isEnabled = true;
    void updateEnabledState();
    bool isUpdated() const { return m_isUpdated; }
    bool isPinned() const;
    void setPinHidden(bool hidden);

    void openPhotoPicker();
    void removeImage();
    void photoLabDidFinish(const ImageDataset& dataset) override;
    void photoLabDidFinish(const Image& original, const Image& cropped, const Image& mask);

    SettingHeaderView* header() const { return m_header; }
    QWidget* interactiveView() const { return m_interactiveView; }
    QWidget* activeView() const { return m_activeView; }
    QWidget* inActiveView() const { return m_inActiveView; }
    ImageView* imageView() const { return m_imageView; }
    Button* removeImageBtn() const { return m_removeImageBtn; }
    QWidget* changeView() const { return m_changeView; }
    FeatureNotAvailableLabelView* notAvailableView() const { return m_notAvailableView; }

private:
    void setupViews();
    void updateImageState();
    void showSelectedImage();
    void showEmptyState();

    WeakDelegate<UnclipViewDelegate> m_delegate;
    SettingHeaderView* m_header;
    QWidget* m_interactiveView;
    QWidget* m_inActiveView;
    ImageView* m_plusIcon;
    QWidget* m_activeView;
    ImageView* m_imageView;
    QWidget* m_changeView;
    Button* m_removeImageBtn;
    FeatureNotAvailableLabelView* m_notAvailableView;
    bool m_isUpdated = false;
    bool m_pickedFromAdd = false; // the picker opened from the focused "Add Image"
};

} // namespace ornivel
