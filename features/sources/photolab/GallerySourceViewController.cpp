/*
 * Puts up a page with one button that opens the photo picker, and passes the single picture chosen
 * there to the delegate. The picker answers through photoPickerDidFinishPicking, which reads the
 * picture while the picker stays up, returns to the main thread, closes the picker and ends in
 * imagePicked. The work spans several callbacks, so the screen and the picker are both held weakly
 * and looked at again at each stage. An empty choice closes the picker and goes no further.
 */
#include "features/sources/photolab/GallerySourceViewController.h"

#include "features/sources/photolab/LocalAssetDelegate.h"
#include "features/sources/photolab/PhotoLabEvents.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageAssets.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Localizable.h"
#include "platform/photos/PhotoLibrary.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

GallerySourceViewController::GallerySourceViewController(PhotoLibrary* library)
    : ViewController(kIdentifier), m_library(library)
{
}

GallerySourceViewController::~GallerySourceViewController() = default;

void GallerySourceViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // The stretches of 2 here and 3 at the bottom share the spare height, so the block sits a
    // little above the middle: 500 spare pixels give 200 above and 300 below.
    column->addStretch(2);

    auto* icon = new ImageView(ImageAssets::named(QStringLiteral("Gallery")), root);
    icon->setObjectName(QStringLiteral("libraryIcon"));
    icon->setFixedSize(56, 56);
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::orNeutral(UIColor::primary()));
    column->addWidget(icon, 0, Qt::AlignHCenter);

    auto* title = new Label(localized(QStringLiteral("Pick from your photos")), root);
    title->setObjectName(QStringLiteral("libraryTitle"));
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* note = new Label(localized(QStringLiteral("Pictures from your Pictures folder and its albums.")), root);
    note->setObjectName(QStringLiteral("libraryNote"));
    note->setFont(Typography::font(FontFace::Regular, 14));
    note->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    note->setAlignment(Qt::AlignCenter);
    note->setNumberOfLines(0);
    column->addWidget(note);

    m_libraryButton = new Button(localized(QStringLiteral("Open Photo Library")), root);
    m_libraryButton->setObjectName(QStringLiteral("libraryButton"));
    m_libraryButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_libraryButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_libraryButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    // Half the fixed height of 48, which makes both ends of the button full half circles; change
    // the two together.
    m_libraryButton->setCornerRadius(24);
    m_libraryButton->setContentInsets(QMargins(28, 0, 28, 0));
    m_libraryButton->setFixedHeight(48);
    m_libraryButton->setCursor(Qt::PointingHandCursor);
    column->addSpacing(8);
    column->addWidget(m_libraryButton, 0, Qt::AlignHCenter);
    column->addStretch(3);
    connect(m_libraryButton, &Button::clicked, this, [this] { openLibrary(); });
    setView(root);
}

void GallerySourceViewController::presentImagePicker()
{
    // With a limit of one, the callback can take the front of the results as the whole choice.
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
    // This must come before results.front(), which is undefined on an empty vector. No pick event
    // is logged on this path.
    if (results.empty()) {
        picker.dismiss(true);
        return;
    }
    // The picture is read on the library's threads; the picker waits behind the loader meanwhile.
    showLoader(picker);
    QPointer<GallerySourceViewController> self(this);
    QPointer<PhotoPickerViewController> shown(&picker);
    picker.library().requestImage(results.front(), [self, shown](std::optional<Image> image) {
        // The weak pointers are tested only inside this block, on the main thread, where the
        // widgets live and die.
        MainQueue::async([self, shown, image = std::move(image)] {
            if (!self) return;
            // With the picker already gone there is no loader to hide and no dismissal to wait
            // for, so the picture goes on at once.
            if (!shown) return self->imagePicked(image);
            hideLoader(*shown);
            // The lab moves on once the picker has gone, so that it never dismisses under it.
            shown->dismiss(true, [self, image] {
                // Tested again because the screen may go away while the picker is closing.
                if (self) self->imagePicked(image);
            });
        });
    });
}

// A missing or null picture never reaches the delegate, but the pick event is logged either way.
void GallerySourceViewController::imagePicked(const std::optional<Image>& image)
{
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
