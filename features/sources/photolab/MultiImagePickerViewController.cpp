/*
 * Puts up a page whose picker takes several photos, loads them all side by side and hands the
 * pictures to the delegate in one call. The picker is closed first; only then does
 * loadPickedImages show the loader over this screen and start the requests. A dispatch group
 * counts the open requests, and a list behind a mutex, shared by their callbacks, gathers the
 * pictures until the group reports the last one done. The navigation bar is shown while this
 * screen is up and hidden again as it leaves.
 */
#include "features/sources/photolab/MultiImagePickerViewController.h"

#include "features/sources/photolab/MultiImagePickerViewControllerDelegate.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageAssets.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/photos/PhotoLibrary.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QMutex>
#include <QVBoxLayout>

#include <cstdio>

namespace ornivel {

MultiImagePickerViewController::MultiImagePickerViewController(PhotoLibrary* library)
    : ViewController(kIdentifier), m_library(library)
{
}

MultiImagePickerViewController::~MultiImagePickerViewController() = default;

// Falls back to the shared library when the screen was built without one, so callers get a usable
// reference in both cases.
PhotoLibrary& MultiImagePickerViewController::library() const
{
    return m_library ? *m_library : PhotoLibrary::shared();
}

void MultiImagePickerViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addStretch(2);
    auto* icon = new ImageView(ImageAssets::named(QStringLiteral("Gallery")), root);
    icon->setFixedSize(56, 56);
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::orNeutral(UIColor::primary()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = new Label(localized(QStringLiteral("Pick several photos")), root);
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    m_galleryButton = new Button(localized(QStringLiteral("Open Photo Library")), root);
    m_galleryButton->setObjectName(QStringLiteral("galleryButton"));
    m_galleryButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_galleryButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_galleryButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_galleryButton->setCornerRadius(24);
    m_galleryButton->setContentInsets(QMargins(28, 0, 28, 0));
    m_galleryButton->setFixedHeight(48);
    m_galleryButton->setCursor(Qt::PointingHandCursor);
    column->addSpacing(8);
    column->addWidget(m_galleryButton, 0, Qt::AlignHCenter);
    column->addStretch(3);
    connect(m_galleryButton, &Button::clicked, this, [this] { didTapGalleryButton(); });
    setView(root);
}

// Runs at every appearance, so the back control is built anew each time. The navigation controller
// may be null, in which case the bar calls are skipped.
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
    // The back view holds this closure and could outlast the screen, hence the weak pointer
    // instead of a plain this.
    QPointer<MultiImagePickerViewController> self(this);
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Choose Images")), navigationController(), [self] {
        if (self) self->didTapOnBackButton();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void MultiImagePickerViewController::didTapOnBackButton()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

void MultiImagePickerViewController::presentPicker()
{
    PhotoPickerConfiguration configuration;
    // A negative count is raised to zero: -3 gives 0, while 5 stays 5.
    configuration.selectionLimit = std::max(0, maxAssetsCount);
    configuration.library = m_library;
    auto picker = std::make_shared<PhotoPickerViewController>(configuration);
    picker->setDelegate(this);
    present(picker, true);
}

void MultiImagePickerViewController::photoPickerDidFinishPicking(PhotoPickerViewController& picker,
                                                                 const std::vector<PhotoAsset>& results)
{
    // Replaces the earlier choice, even when the new one is empty.
    selectedAssets = results;
    QPointer<MultiImagePickerViewController> self(this);
    // The results are captured by copy, because the reference need not last until the picker has
    // closed and this runs.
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
    // Held by shared pointer because the callbacks may run after this function has returned and
    // its locals are gone.
    auto shared = std::make_shared<Shared>();
    for (const PhotoAsset& asset : results) {
        // Entered before the request is made: a load that ends at once would otherwise leave the
        // group before it was counted.
        group.enter();
        library().requestImage(asset, [group, shared](std::optional<Image> image) mutable {
            // A failed load adds nothing but still leaves the group below, or the notification
            // would never come. Three photos with one failure give a list of two. Pictures are
            // added as their loads end, so the list follows that order.
            if (image && !image->isNull()) {
                QMutexLocker lock(&shared->mutex);
                shared->images.append(image->normalized());
            }
            std::puts("processing image");
            // The lock has been released by now and the picture is in the list, so the last leave
            // finds the list complete.
            group.leave();
        });
    }
    group.notify(this, [this, shared] {
        hideLoader(*this);
        QList<Image> images;
        {
            // The inner scope frees the mutex before the delegate is called; the copy is cheap, as
            // QList shares its data until it is changed.
            QMutexLocker lock(&shared->mutex);
            images = shared->images;
        }
        std::printf("items at delegate calling %lld\n", static_cast<long long>(images.size()));
        // Pushes the line out at once, since standard output may be buffered when it is not a
        // terminal.
        std::fflush(stdout);
        // The delegate is called even when no picture could be loaded, and then gets an empty
        // list.
        if (MultiImagePickerViewControllerDelegate* receiver = delegate()) receiver->didPickImages(images);
    });
}

} // namespace ornivel
