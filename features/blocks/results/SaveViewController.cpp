/*
 * Shows one result, saves it to the photo album shortly after the screen appears, and lets the
 * user share or enlarge it. viewWillAppear copies image into imageToSave and schedules
 * didTapOnRightButton, which passes the picture to PhotoManager; the outcome returns over the main
 * queue to saveFinished, which shows a notice or an alert. isZoomed links the full-screen view to
 * the save: enlargeImage sets it, and the next didTapOnRightButton clears it instead of saving.
 * image must be set before the screen appears, or there is nothing to show, save, share or
 * enlarge.
 */
#include "features/blocks/results/SaveViewController.h"

#include "data/storage/PhotoManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/services/ShareSheet.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"

#include <QBoxLayout>
#include <QEvent>

namespace ornivel {

// The library is kept as a plain pointer and not owned, so one that is passed in must outlive the
// controller.
SaveViewController::SaveViewController(PhotoLibrary* library)
    : BaseViewController(QStringLiteral("SaveViewController")), m_library(library ? library : &PhotoLibrary::shared())
{
}

// The longer side of the picture decides. A 300 x 600 picture has ratio 0.5, so in a 200 x 300
// container it gets 150 x 300. In a 100 x 300 container the same sum gives 150 x 300 again, which
// boundedTo cuts to 100 x 300; the view then no longer has the picture's shape, and ScaleAspectFit
// draws the picture whole inside it.
QSizeF SaveViewController::fittedImageSize(const QSizeF& image, const QSizeF& container)
{
    // A picture without area has no ratio, and a zero height would divide by zero.
    if (image.width() <= 0 || image.height() <= 0) return container;
    const double ratio = image.width() / image.height();
    QSizeF fitted = container;
    if (ratio < 1) fitted = {ratio * container.height(), container.height()};
    else if (ratio > 1) fitted = {container.width(), container.width() / ratio};
    // A picture narrower (or flatter) than the container's own shape would overflow it and be
    // cut; the view keeps inside, and draws the picture whole within itself.
    return fitted.boundedTo(container);
}

void SaveViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("saveView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(20, 16, 20, 24);
    layout->setSpacing(0);

    m_shareArtworkTextLabel = new Label(root);
    m_shareArtworkTextLabel->setObjectName(QStringLiteral("shareArtworkTextLabel"));
    m_shareArtworkTextLabel->setNumberOfLines(0);
    // The screen's heading: its own, not a text loose on it.
    Accessibility::setLabelFor(m_shareArtworkTextLabel, root);
    layout->addWidget(m_shareArtworkTextLabel);
    layout->addSpacing(16);

    m_imageContainerView = new QWidget(root);
    m_imageContainerView->setObjectName(QStringLiteral("imageContainerView"));
    m_imageContainerView->setAccessibleName(QStringLiteral("View full screen"));
    // What it opens full screen: the picture just saved.
    m_imageContainerView->setAccessibleDescription(localized(QStringLiteral("Saved image")));
    m_imageContainerView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_imageContainerView->setCursor(Qt::PointingHandCursor);
    // No layout manages the image view inside the container, so eventFilter watches for the
    // container's resizes and places it again.
    m_imageContainerView->installEventFilter(this);
    m_mainImageView = new ImageView(m_imageContainerView);
    m_mainImageView->setObjectName(QStringLiteral("mainImageView"));
    m_mainImageView->setContentMode(ContentMode::ScaleAspectFit);
    m_mainImageView->setCornerRadius(16);
    layout->addWidget(m_imageContainerView, 1);

    // The notice lies over the bottom of the image.
    auto* notice = new LayerView(m_imageContainerView);
    notice->setObjectName(QStringLiteral("imageSaveDialog"));
    // Read as it shows, by its text: the focus stays where it is.
    Accessibility::setRole(notice, Accessibility::Role::Notification);
    notice->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    notice->layer().setCornerRadius(20);
    auto* noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(14, 8, 18, 8);
    noticeRow->setSpacing(8);
    auto* tick = new ImageView(ImageAssets::named(QStringLiteral("tickGreen")), notice);
    tick->setFixedSize(20, 20);
    noticeRow->addWidget(tick);
    auto* noticeText = new Label(localized(QStringLiteral("Saved to your photos")), notice);
    noticeText->setFont(Typography::font(FontFace::SemiBold, 14));
    noticeText->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    noticeRow->addWidget(noticeText);
    // Hidden until showSavedNotice, though updateImageSize positions it whether it shows or not.
    notice->hide();
    m_imageSaveDialog = notice;

    layout->addSpacing(20);
    m_shareBtn = new Button(localized(QStringLiteral("Share")), root);
    m_shareBtn->setObjectName(QStringLiteral("shareBtn"));
    m_shareBtn->setFont(Typography::font(FontFace::SemiBold, 16));
    m_shareBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_shareBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_shareBtn->setImage(ImageAssets::named(QStringLiteral("shareIcon")));
    // Template mode draws the icon in the tint colour, which matches the title.
    m_shareBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_shareBtn->setTintColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_shareBtn->setImagePadding(8);
    m_shareBtn->setCornerRadius(24);
    m_shareBtn->setFixedHeight(48);
    m_shareBtn->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_shareBtn);
    connect(m_shareBtn, &Button::clicked, this, [this] { normalShare(); });

    setView(root);
}

QWidget* SaveViewController::imageContainerView() { return view(), m_imageContainerView.data(); }
ImageView* SaveViewController::mainImageView() { return view(), m_mainImageView.data(); }
QWidget* SaveViewController::imageSaveDialog() { return view(), m_imageSaveDialog.data(); }
Label* SaveViewController::shareArtworkTextLabel() { return view(), m_shareArtworkTextLabel.data(); }
Button* SaveViewController::shareBtn() { return view(), m_shareBtn.data(); }

void SaveViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The recognizer sits on the container, not on the picture, so a tap in the empty margin
    // beside the picture enlarges it too.
    auto* tap = new TapGestureRecognizer(m_imageContainerView);
    tap->addAction([this](GestureRecognizer&) { enlargeImage(); });
    setupShareArtworkLabel();
}

void SaveViewController::setupShareArtworkLabel()
{
    // Two runs: "Share" in the accent colour, then the rest of the heading; the texts are our own.
    auto run = [this](const QString& text, FontFace face, const std::optional<Color>& color) {
        const QFont font = Typography::font(face, 22);
        // pixelSize is -1 for a font sized in points, so 22 is used then. The last arg call fills
        // %4 and %5 in one pass, so a percent marker inside a translated text is not taken for a
        // placeholder.
        return QStringLiteral("<span style=\"font-family:'%1'; font-size:%2px; font-weight:%3; color:%4;\">%5</span>")
            .arg(font.family())
            .arg(font.pixelSize() > 0 ? font.pixelSize() : 22)
            .arg(face == FontFace::Bold ? 700 : 600)
            .arg(UIColor::orNeutral(color).resolved(m_shareArtworkTextLabel).name(), text.toHtmlEscaped());
    };
    m_shareArtworkTextLabel->setTextFormat(Qt::RichText);
    // The colours are written into the HTML as fixed values and do not follow the appearance by
    // themselves; traitCollectionDidChange builds the text again for that reason.
    m_shareArtworkTextLabel->setText(run(localized(QStringLiteral("Share")), FontFace::Bold, UIColor::primary()) + QStringLiteral(" ")
                                     + run(localized(QStringLiteral("your Art with the world")), FontFace::SemiBold, UIColor::onSurface()));
}

void SaveViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    BaseViewController::traitCollectionDidChange(previous);
    if (m_shareArtworkTextLabel) setupShareArtworkLabel();
}

void SaveViewController::viewWillLayoutSubviews()
{
    BaseViewController::viewWillLayoutSubviews();
    updateImageSize();
}

bool SaveViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed; the event goes on to the base class, whose answer is returned.
    if (watched == m_imageContainerView && event->type() == QEvent::Resize) updateImageSize();
    return BaseViewController::eventFilter(watched, event);
}

void SaveViewController::updateImageSize()
{
    // Without a picture the method stops here, so the notice is not placed either.
    if (!m_mainImageView || m_mainImageView->image().isNull()) return;
    const QSizeF container = m_imageContainerView->size();
    const QSizeF fitted = fittedImageSize(m_mainImageView->image().size(), container);
    // Centres the fitted size: a 200 x 100 picture in a 400 x 300 container is fitted to 400 x 200
    // and placed at (0, 50).
    m_mainImageView->setGeometry(QRectF(QPointF((container.width() - fitted.width()) / 2, (container.height() - fitted.height()) / 2), fitted)
                                     .toRect());
    if (m_imageSaveDialog) {
        m_imageSaveDialog->adjustSize();
        const QSize notice = m_imageSaveDialog->sizeHint();
        // Centred, with 16 pixels left below it: a 200 x 36 notice in a 400 x 300 container goes
        // to (100, 248).
        m_imageSaveDialog->setGeometry((int(container.width()) - notice.width()) / 2, int(container.height()) - notice.height() - 16,
                                       notice.width(), notice.height());
        // The notice and the picture share one parent, so stacking order decides which covers the
        // other.
        m_imageSaveDialog->raise();
    }
}

void SaveViewController::setupNavigationBar()
{
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Share")), navigationController());
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void SaveViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setupNavigationBar();
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    navigationItem()->setHidesBackButton(true);
    // Copied at each appearance, so an image set in between is the one shown and saved from then
    // on.
    imageToSave = image;
    // An absent image becomes a null one, which clears the view and makes updateImageSize return
    // early.
    m_mainImageView->setImage(imageToSave.value_or(Image()));
    updateImageSize();
    // This also runs on the return from the full-screen view; isZoomed is normally still true
    // then, so the call only resets it and the picture is not saved twice.
    MainQueue::asyncAfter(kAutoSaveDelay, this, [this] { didTapOnRightButton(); });
}

void SaveViewController::didTapOnRightButton()
{
    if (isZoomed) {
        isZoomed = false;
        return;
    }
    // The conditions from here to the null check end the attempt silently: no alert appears and
    // finishedSaves does not change.
    if (!imageToSave) return;
    // What gets saved is a fresh decode of the picture's PNG bytes, so a picture that cannot be
    // encoded and read back never reaches the library.
    const QByteArray png = imageToSave->pngData();
    const Image decoded = png.isEmpty() ? Image() : Image::fromData(png);
    if (decoded.isNull()) return;
    // The save may finish after the screen has gone, so the callbacks hold a QPointer, which turns
    // null by itself, and not a bare this.
    QPointer<SaveViewController> self(this);
    PhotoManager(kAlbumName, *m_library).saveImage(decoded, [self](bool success, std::optional<OrnivelError> error) {
        // Refused access and a failed write both fail; only a write failure has its own reason.
        std::optional<QString> failure;
        // failure stays empty for refused access, and also when no error is given; saveFinished
        // then shows kPermissionMessage.
        if (!success && error && !(*error == OrnivelError::photoLibraryAccessFailure())) failure = error->errorDescription();
        // saveFinished touches widgets, so it is moved to the main queue whatever thread the
        // callback arrives on. self is tested inside, as the screen may go while the call is
        // queued.
        MainQueue::async(self, [self, success, failure] {
            if (self) self->saveFinished(success, failure);
        });
    });
    isZoomed = false;
}

void SaveViewController::saveFinished(bool success, const std::optional<QString>& failure)
{
    ++m_finishedSaves;
    if (!success) {
        showAlert(*this, QStringLiteral("Error"), failure.value_or(kPermissionMessage), false, QStringLiteral("Ok"));
        return;
    }
    showSavedNotice();
}

void SaveViewController::showSavedNotice()
{
    m_imageSaveDialog->show();
    // Places the notice for the container's current size and raises it over the picture.
    updateImageSize();
    QPointer<QWidget> notice = m_imageSaveDialog;
    // The notice holds for 2 seconds, then fadeOut waits 1 more and fades for 0.5, so it is gone
    // about 3.5 seconds after the save. Each step tests the pointer again because the view may
    // have been destroyed meanwhile.
    MainQueue::asyncAfter(kNoticeHold, this, [notice] {
        if (!notice) return;
        ViewAnimations::fadeOut(notice, kNoticeFadeDuration, kNoticeFadeDelay, [notice](bool) {
            if (!notice) return;
            notice->hide();
            // The fade leaves the notice transparent, so its alpha is restored for the next save.
            // Hiding comes first, or the notice would flash back at full strength.
            ViewAlpha::setAlpha(notice, 1);
        });
    });
}

void SaveViewController::enlargeImage()
{
    auto viewer = Storyboard(QStringLiteral("Main")).instantiate(QStringLiteral("FullScreenImageViewController"));
    NavigationController* navigation = navigationController();
    if (!viewer || !navigation || !imageToSave) return;
    // The viewer belongs to the preview screens; it takes the picture as its "image" property.
    viewer->setProperty("image", QVariant::fromValue(imageToSave->oriented()));
    // Set only once the push is certain; set before the checks, a failed opening would make the
    // next save be skipped.
    isZoomed = true;
    navigation->pushViewController(viewer, true);
}

void SaveViewController::normalShare()
{
    if (!imageToSave) return;
    // The outcome is ignored: the screen stays the same whether the user shares or cancels.
    ShareSheet::shared()->share({ShareItem::ofImage(*imageToSave)}, this, [](ShareSheet::Result) {});
}

void SaveViewController::close()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

} // namespace ornivel
