/*
 * Lays out a one-line card with a thumbnail, a fixed heading over the mode's name, and a "View
 * all" label. The constructor leaves picture and name blank; they are filled from the mode field
 * when the host calls configure(), so assigning the field alone changes nothing on screen. The
 * card offers a hand cursor but installs no tap handling of its own.
 */
#include "features/roads/remix/modes/ModeView.h"

#include "features/roads/remix/modes/ModeCatalogue.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/media/ImageLoader.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

ModeView::ModeView(QWidget* parent)
    : LayerView(parent)
{
    setObjectName(QStringLiteral("ModeView"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    layer().setCornerRadius(16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 14, 8);
    row->setSpacing(12);
    m_modeImage = new ImageView(this);
    m_modeImage->setObjectName(QStringLiteral("modeImage"));
    m_modeImage->setContentMode(ContentMode::ScaleAspectFill);
    m_modeImage->setCornerRadius(10);
    m_modeImage->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    // The height of 72 less the margins of 8 above and below is 56, exactly the thumbnail's side.
    m_modeImage->setFixedSize(56, 56);
    row->addWidget(m_modeImage);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new Label(this);
    heading->setText(QStringLiteral("Mode"));
    heading->setFont(Typography::font(FontFace::Medium, 12));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_modeTitle = new Label(this);
    m_modeTitle->setObjectName(QStringLiteral("modeTitle"));
    m_modeTitle->setFont(Typography::font(FontFace::SemiBold, 16));
    m_modeTitle->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    texts->addWidget(heading);
    texts->addWidget(m_modeTitle);
    // The stretch gives the texts the spare width, which pushes "View all" to the right edge.
    row->addLayout(texts, 1);
    m_viewMoreLabel = new Label(this);
    m_viewMoreLabel->setObjectName(QStringLiteral("viewMoreLabel"));
    m_viewMoreLabel->setText(QStringLiteral("View all"));
    m_viewMoreLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_viewMoreLabel->setTextColor(UIColor::orNeutral(UIColor::primary()));
    row->addWidget(m_viewMoreLabel);
}

void ModeView::configure()
{
    if (!mode) return;
    // A mode without a name clears the title, unlike a missing mode, which leaves it alone.
    m_modeTitle->setText(mode->displayName.value_or(QString()));
    ImageLoader::shared().setImage(m_modeImage, ModeCatalogue::pictureAddress(mode->thumbnail));
}

} // namespace ornivel
