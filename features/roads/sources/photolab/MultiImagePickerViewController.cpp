/*
 * Lets the user pick several library photos and hands them to the delegate as one list. The button
 * opens the picker, whose callback keeps the chosen assets and dismisses it; loading starts only
 * after that, behind a loader. A dispatch group joins the parallel loads, and its notification
 * calls the delegate. The navigation bar is shown while this screen is visible and hidden when it
 * leaves.
 */
#include "features/roads/sources/photolab/MultiImagePickerViewController.h"

#include "features/roads/sources/photolab/LibraryPromptView.h"
#include "features/blocks/image_import/MultiImagePickerViewControllerDelegate.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/photos/PhotoLibrary.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/photolab/PhotoPickerViewController.h"

#include <QMutex>

#include <cstdio>

namespace ornivel {

MultiImagePickerViewController::MultiImagePickerViewController(PhotoLibrary* library)
    : ViewController(kIdentifier), m_library(library)
{
}

MultiImagePickerViewController::~MultiImagePickerViewController() = default;

// A library passed to the constructor is not owned, so it must outlive this screen.
PhotoLibrary& MultiImagePickerViewController::library() const
{
    return m_library ? *m_library : PhotoLibrary::shared();
}

void MultiImagePickerViewController::loadView()
{
    auto* root = new LibraryPromptView(localized(QStringLiteral("Pick several photos")), {}, QStringLiteral("galleryButton"));
    root->setObjectName(kIdentifier);
    m_galleryButton = root->button();
    connect(m_galleryButton, &Button::clicked, this, [this] { didTapGalleryButton(); });
    setView(root);
}

void MultiImagePickerViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
    setupNavigationBar();
}

void MultiImagePickerViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void MultiImagePickerViewController::setupNavigationBar()
{
    // The back control keeps this callback, so a weak pointer turns a tap after the screen is gone
    // into nothing.
    QPointer<MultiImagePickerViewController> self(this);
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Choose Images")), navigationController(), [self] {
        if (self) self->didTapOnBackButton();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void MultiImagePickerViewController::didTapOnBackButton()
{
    // Going back only pops the screen; the delegate is not told.
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

void MultiImagePickerViewController::presentPicker()
{
    PhotoPickerConfiguration configuration;
    // A negative limit becomes 0, which means any number: -3 gives 0, 5 stays 5.
    configuration.selectionLimit = std::max(0, maxAssetsCount);
    configuration.library = m_library;
    auto picker = std::make_shared<PhotoPickerViewController>(configuration);
    picker->setDelegate(this);
    present(picker, true);
}

void MultiImagePickerViewController::photoPickerDidFinishPicking(PhotoPickerViewController& picker,
                                                                 const std::vector<PhotoAsset>& results)
{
    selectedAssets = results;
    QPointer<MultiImagePickerViewController> self(this);
    // Loading waits for the dismissal to end, and the screen may be gone by then, hence the check.
    // The results are captured by copy for the same delay.
    picker.dismiss(true, [self, results] {
        if (self) self->loadPickedImages(results);
    });
}

void MultiImagePickerViewController::loadPickedImages(const std::vector<PhotoAsset>& results)
{
    showLoader(*this);
    DispatchGroup group;
    // Loads finish on the library's threads, maybe at once: the list is guarded, and read only
    // in the group's notification, after every load has ended.
    struct Shared {
        QMutex mutex;
        QList<Image> images;
    };
    // Shared by the callbacks and the notification, since this method returns before the loads
    // end.
    auto shared = std::make_shared<Shared>();
    for (const PhotoAsset& asset : results) {
        // Entered before the request, because a load that finishes at once would otherwise leave
        // before it had entered.
        group.enter();
        library().requestImage(asset, [group, shared](std::optional<Image> image) mutable {
            // A failed or null image is skipped: 5 picks with 2 failures deliver 3 pictures. They
            // are appended as loads finish, so their order need not match selectedAssets.
            if (image && !image->isNull()) {
                QMutexLocker lock(&shared->mutex);
                shared->images.append(image->normalized());
            }
            std::puts("processing image");
            // Reached on failure too; otherwise one failed load would keep the group from
            // notifying.
            group.leave();
        });
    }
    group.notify(this, [this, shared] {
        hideLoader(*this);
        QList<Image> images;
        {
            // Copied under the lock, which is released before the delegate runs.
            QMutexLocker lock(&shared->mutex);
            images = shared->images;
        }
        std::printf("items at delegate calling %lld\n", static_cast<long long>(images.size()));
        std::fflush(stdout);
        if (MultiImagePickerViewControllerDelegate* receiver = delegate()) receiver->didPickImages(images);
    });
}

} // namespace ornivel
