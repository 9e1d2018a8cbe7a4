/*
 * Builds a video card from three layers that share one grid cell, then fills it from two texts and
 * an image name. The constructor creates the still, the shading and the text column once; the
 * configure overloads only swap their content, so a reused card keeps its widgets. The overload
 * for a Tutorials entry unwraps the fields and hands them to the one with three strings, which
 * resolves the image address and either loads the picture or clears the old one.
 */
#include "features/roads/onboarding/VideoPreviewCollectionViewCell.h"

#include "features/roads/onboarding/FeatureVideoView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/media/ImageLoader.h"
#include "ui/style/GradientView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewLayout.h"
#include "ui/style/ViewStyling.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace ornivel {

VideoPreviewCollectionViewCell::VideoPreviewCollectionViewCell(QWidget* parent) : CollectionViewCell(parent)
{
    auto* pin = new QVBoxLayout(this);
    // Cards side by side keep a gap between them.
    pin->setContentsMargins(4, 4, 4, 4);
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    ViewStyling::setRoundRadius(m_containerView, 14);
    LayerHost::of(m_containerView).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    pin->addWidget(m_containerView);
    // The still, the shading and the text all go in cell 0, 0, so they overlap at full size
    // instead of sitting side by side.
    auto* stack = new QGridLayout(m_containerView);
    stack->setContentsMargins(0, 0, 0, 0);
    m_backgroundImage = new ImageView(m_containerView);
    m_backgroundImage->setObjectName(QStringLiteral("backgroundImage"));
    m_backgroundImage->setContentMode(ContentMode::ScaleAspectFill);
    stack->addWidget(m_backgroundImage, 0, 0);
    m_gradientView = new QWidget(m_containerView);
    m_gradientView->setObjectName(QStringLiteral("gradientView"));
    stack->addWidget(m_gradientView, 0, 0);

    auto* front = new QWidget(m_containerView);
    auto* column = new QVBoxLayout(front);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);
    // The stretch takes the spare height and pushes both labels to the bottom, where the shading
    // is densest.
    column->addStretch(1);
    m_videoDescriptionLabel = new Label(front);
    m_videoDescriptionLabel->setObjectName(QStringLiteral("videoDescriptionLabel"));
    m_videoDescriptionLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_videoDescriptionLabel->setTextColor(Color(QColor(Qt::white)));
    m_videoDescriptionLabel->setNumberOfLines(2);
    column->addWidget(m_videoDescriptionLabel);
    m_videoDurationLabel = new Label(front);
    m_videoDurationLabel->setObjectName(QStringLiteral("videoDurationLabel"));
    m_videoDurationLabel->setFont(Typography::font(FontFace::Medium, 12));
    m_videoDurationLabel->setTextColor(Color(QColor(255, 255, 255, 200)));
    column->addWidget(m_videoDurationLabel);
    stack->addWidget(front, 0, 0);
    setupGradient();
    // Raised in this order, the layers lie from back to front as still, shading, text.
    m_gradientView->raise();
    front->raise();
    // The card takes the tap as a whole.
    front->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_gradientView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_backgroundImage->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoPreviewCollectionViewCell::setupGradient()
{
    // The alpha runs from 0 at stop 0.19 through 0.52 at 0.68 to 1 at the end, so part of the
    // still stays clear while the white texts get a dark ground.
    auto* shading = new GradientView({Color(QColor::fromRgbF(0.613f, 0.308f, 1.0f, 0.0f)), Color(QColor::fromRgbF(0.184f, 0.055f, 0.294f, 0.52f)),
                                      Color(QColor::fromRgbF(0.186f, 0.053f, 0.296f, 1.0f))},
                                     {0.19, 0.68, 1.0}, m_gradientView);
    pinSubview(shading, m_gradientView);
}

void VideoPreviewCollectionViewCell::configure(const QString& description, const QString& duration, const QString& image)
{
    m_videoDurationLabel->setText(duration);
    m_videoDescriptionLabel->setText(description);
    const QUrl address = FeatureVideoView::assetAddress(image);
    if (address.isEmpty()) {
        // A load for the card's previous entry may still be running. Cancelling it before the
        // image is cleared keeps that picture from turning up on a card that has none.
        ImageLoader::shared().cancel(m_backgroundImage);
        m_backgroundImage->setImage({});
    } else {
        ImageLoader::shared().setImage(m_backgroundImage, address);
    }
}

} // namespace ornivel

namespace ornivel {

void VideoPreviewCollectionViewCell::configure(const Tutorials& entry)
{
    // Three strings select the other overload, so this does not call itself.
    configure(entry.description.value_or(QString()), entry.duration.value_or(QString()), entry.image.value_or(QString()));
}

} // namespace ornivel
