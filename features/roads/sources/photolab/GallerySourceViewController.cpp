/*
 * Opens a picker limited to one picture and passes the chosen one to the delegate. Control runs
 * from the button through presentImagePicker() to photoPickerDidFinishPicking(), which requests
 * the picture, goes back to the main queue and dismisses the picker before imagePicked() runs.
 */
#include "features/roads/sources/photolab/GallerySourceViewController.h"

#include "features/roads/sources/photolab/LibraryPromptView.h"
#include "features/roads/sources/photolab/LocalAssetDelegate.h"
#include "features/roads/sources/photolab/PhotoLabEvents.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/photos/PhotoLibrary.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/photolab/PhotoPickerViewController.h"

namespace ornivel {

GallerySourceViewController::GallerySourceViewController(PhotoLibrary* library)
    : ViewController(kIdentifier), m_library(library)
{
}

GallerySourceViewController::~GallerySourceViewController() = default;

void GallerySourceViewController::loadView()
{
    auto* root = new LibraryPromptView(localized(QStringLiteral("Pick from your photos")),
                                       localized(QStringLiteral("Pictures from your Pictures folder and its albums.")),
                                       QStringLiteral("libraryButton"));
    root->setObjectName(kIdentifier);
    m_libraryButton = root->button();
    connect(m_libraryButton, &Button::clicked, this, [this] { openLibrary(); });
    setView(root);
}

void GallerySourceViewController::presentImagePicker()
{
    PhotoPickerConfiguration configuration;
    configuration.selectionLimit = 1;
    configuration.library = m_library;
    auto picker = std::make_shared<PhotoPickerViewController>(configuration);
    picker->setDelegate(this);
    present(picker, true);
}

void GallerySourceViewController::photoPickerDidFinishPicking(PhotoPickerViewController& picker,
                                                              const std::vector<PhotoAsset>& results)
{
    // Closing the picker without a choice neither calls the delegate nor reaches the logging in
    // imagePicked().
    if (results.empty()) {
        picker.dismiss(true);
        return;
    }
    // The picture is read on the library's threads; the picker waits behind the loader meanwhile.
    showLoader(picker);
    // Both pointers are weak because the screen or the picker may be gone by the time the picture
    // has been read.
    QPointer<GallerySourceViewController> self(this);
    QPointer<PhotoPickerViewController> shown(&picker);
    picker.library().requestImage(results.front(), [self, shown](std::optional<Image> image) {
        // The pointers are tested inside the main-queue block, since either object can still be
        // destroyed while the block waits its turn.
        MainQueue::async([self, shown, image = std::move(image)] {
            if (!self) return;
            // With the picker already gone there is no dismissal to wait for, so the picture is
            // handed on at once.
            if (!shown) return self->imagePicked(image);
            hideLoader(*shown);
            // The lab moves on once the picker has gone, so that it never dismisses under it.
            shown->dismiss(true, [self, image] {
                if (self) self->imagePicked(image);
            });
        });
    });
}

void GallerySourceViewController::imagePicked(const std::optional<Image>& image)
{
    // A picture that could not be read never reaches the delegate, but the pick is still passed to
    // the logging below.
    if (image && !image->isNull()) {
        if (LocalAssetDelegate* receiver = delegate()) receiver->localAssetPicked(image->normalized());
    }
    logPickEvent();
}

void GallerySourceViewController::logPickEvent()
{
    PhotoLabEvents::logOnce(*this, QStringLiteral("Gallery"), QStringLiteral("Inpainting_Gallery"));
}

} // namespace ornivel
