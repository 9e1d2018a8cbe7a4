#pragma once

#include "platform/core/Image.h"
#include "features/roads/sources/photolab/LocalAssetDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/photolab/PhotoPickerDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class Button;
class PhotoLibrary;

// The "Gallery" tab of the image-source picker: opens the photo picker for one picture and hands
// it on upright.
class GallerySourceViewController : public ViewController, public PhotoPickerDelegate {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("GallerySourceViewController");

    // The library shown by the picker; nullptr means PhotoLibrary::shared().
    explicit GallerySourceViewController(PhotoLibrary* library = nullptr);
    ~GallerySourceViewController() override;

    void setDelegate(LocalAssetDelegate* delegate) { m_delegate.reset(delegate); }
    LocalAssetDelegate* delegate() const { return m_delegate.get(); }

    Button* libraryButton() const { return m_libraryButton; }

    void openLibrary() { presentImagePicker(); }
    virtual void presentImagePicker();

    // PhotoPickerDelegate
    void photoPickerDidFinishPicking(PhotoPickerViewController& picker, const std::vector<PhotoAsset>& results) override;

protected:
    void loadView() override;

private:
    void imagePicked(const std::optional<Image>& image);
    void logPickEvent();

    PhotoLibrary* m_library;
    WeakDelegate<LocalAssetDelegate> m_delegate;
    Button* m_libraryButton = nullptr; // owned by the view
};

} // namespace ornivel
