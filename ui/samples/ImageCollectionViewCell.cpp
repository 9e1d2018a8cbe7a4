/*
 * Shows one sample as two stacked pictures and turns a tap on the upper one into a download.
 * configure stores the sample and starts both loads; handleTap reads the stored sample, asks the
 * delegate for the download use case and the loader screen, and passes the result back to the
 * delegate. prepareForReuse drops the sample and both pictures, so that a reused cell starts
 * without the former ones.
 */
#include "ui/samples/ImageCollectionViewCell.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/samples/AssetAddress.h"
#include "data/api/DownloadOnlineAssetProtocol.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/media/ImageLoader.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/style/UIColor.h"

#include <QGridLayout>

namespace ornivel {

ImageCollectionViewCell::ImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent), m_backgroundImageView(new ImageView(this)), m_dottedImageView(new ImageView(this))
{
    m_backgroundImageView->setObjectName(QStringLiteral("backgroundImageView"));
    m_dottedImageView->setObjectName(QStringLiteral("dottedImageView"));
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    for (ImageView* view : {m_backgroundImageView.data(), m_dottedImageView.data()}) {
        view->setContentMode(ContentMode::ScaleAspectFill);
        view->setCornerRadius(kCornerRadius);
        // Both views go into grid cell (0, 0) and so overlap; the dotted view is created second,
        // which puts it on top, where it gets the taps.
        stack->addWidget(view, 0, 0);
    }
    Layer& card = LayerHost::of(this).backLayer();
    card.setCornerRadius(kCornerRadius);
    card.setMasksToBounds(true);
    // The card reads as a picture's place while its pictures are still on their way.
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    m_dottedImageView->setCursor(Qt::PointingHandCursor);
    auto* tap = new TapGestureRecognizer(m_dottedImageView);
    tap->addAction([this](GestureRecognizer&) { handleTap(); });
    // The picture is the control; the picture behind it is the same sample.
    Accessibility::setRole(m_dottedImageView, Accessibility::Role::Image);
}

void ImageCollectionViewCell::setPlace(int index, int count)
{
    // The index counts from 0 and the name from 1: setPlace(0, 5) gives "Sample picture 1 of 5"
    // before translation.
    m_dottedImageView->setAccessibleName(localized(QStringLiteral("Sample picture %1 of %2")).arg(index + 1).arg(count));
}

void ImageCollectionViewCell::configure(const SampleAsset& asset)
{
    m_asset = asset;
    AssetAddress::load(m_backgroundImageView, asset.assetOriginal);
    AssetAddress::load(m_dottedImageView, asset.assetThumb);
}

void ImageCollectionViewCell::prepareForReuse()
{
    m_asset.reset();
    for (ImageView* view : {m_backgroundImageView.data(), m_dottedImageView.data()}) {
        // The cancel comes before the clearing, so that a load begun for the former sample is not
        // left to fill the view afterwards.
        ImageLoader::shared().cancel(view);
        view->setImage(Image());
    }
}

void ImageCollectionViewCell::handleTap()
{
    const QString address = AssetAddress::of(m_asset ? m_asset->assetOriginal : std::nullopt);
    ImageCollectionViewCellDelegate* home = m_delegate.get();
    if (!home) return;
    const std::shared_ptr<DownloadOnlineAssetProtocol> download = home->downloadOnlineAsset();
    // The overlay shows only while a download runs.
    if (!download) return;
    QPointer<ViewController> screen = home->loaderScreen();
    if (screen) showLoader(*screen);
    // The download may outlast the cell, the home and the screen. The callback therefore captures
    // weak references instead of this, and checks each before using it.
    WeakDelegate<ImageCollectionViewCellDelegate> weakHome(home);
    download->execute(address, [weakHome, screen](std::optional<Image> image) {
        if (screen) hideLoader(*screen);
        if (ImageCollectionViewCellDelegate* target = weakHome.get()) target->sampleImageDownloaded(image);
    });
}

ImageView* ImageCollectionViewCell::backgroundImageView() const
{
    return m_backgroundImageView;
}

ImageView* ImageCollectionViewCell::dottedImageView() const
{
    return m_dottedImageView;
}

} // namespace ornivel
