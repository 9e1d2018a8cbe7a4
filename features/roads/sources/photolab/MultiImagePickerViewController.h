#pragma once

#include "features/blocks/image_import/MultiImagePickerViewControllerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/photolab/PhotoPickerDelegate.h"

#include <QPointer>

#include <vector>

namespace ornivel {

class Button;
class PhotoLibrary;

// Several pictures from the photo library at once: pushed on a navigation stack with a limit
// (0: any number) and a delegate, it opens the photo picker and delivers the loaded pictures as
// one list.
class MultiImagePickerViewController : public ViewController, public PhotoPickerDelegate {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("MultiImagePickerViewController");

    explicit MultiImagePickerViewController(PhotoLibrary* library = nullptr);
    ~MultiImagePickerViewController() override;

    void setDelegate(MultiImagePickerViewControllerDelegate* delegate) { m_delegate.reset(delegate); }
    MultiImagePickerViewControllerDelegate* delegate() const { return m_delegate.get(); }

    int maxAssetsCount = 0;
    std::vector<PhotoAsset> selectedAssets;

    Button* galleryButton() const { return m_galleryButton; }

    void didTapGalleryButton() { presentPicker(); }
    void didTapOnBackButton();
    void presentPicker();
    virtual void setupNavigationBar();
    virtual void loadPickedImages(const std::vector<PhotoAsset>& results);

    // PhotoPickerDelegate
    void photoPickerDidFinishPicking(PhotoPickerViewController& picker, const std::vector<PhotoAsset>& results) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    PhotoLibrary& library() const;

    PhotoLibrary* m_library;
    WeakDelegate<MultiImagePickerViewControllerDelegate> m_delegate;
    Button* m_galleryButton = nullptr; // owned by the view
};

} // namespace ornivel
