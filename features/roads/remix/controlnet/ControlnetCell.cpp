/*
 * Lays out a card with a picture above a name and a sample prompt, and fills it from one control
 * mode. The constructor builds the views once; configure() replaces their content whenever the
 * cell is given another mode.
 */
#include "features/roads/remix/controlnet/ControlnetCell.h"

#include "data/records/CNData.h"
#include "features/roads/remix/modes/ModeCatalogue.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/media/ImageLoader.h"
#include "ui/style/FontFace.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

ControlnetCell::ControlnetCell(QWidget* parent)
    : CollectionViewCell(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    m_imageView = new ImageView(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(20);
    m_imageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    // Stretch 1 gives the picture the height left over by the two labels. With side margins of 24,
    // a card 390 wide leaves 342 for it.
    column->addWidget(m_imageView, 1);
    m_modeNameLabel = new Label(this);
    m_modeNameLabel->setObjectName(QStringLiteral("modeNameLabel"));
    m_modeNameLabel->setFont(Typography::font(FontFace::Bold, 20));
    m_modeNameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    column->addWidget(m_modeNameLabel);
    m_modeDescription = new Label(this);
    m_modeDescription->setObjectName(QStringLiteral("modeDescription"));
    m_modeDescription->setFont(Typography::font(FontFace::Regular, 15));
    m_modeDescription->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_modeDescription->setWordWrap(true);
    column->addWidget(m_modeDescription);
}

void ControlnetCell::configure(const CNData& data)
{
    // Missing texts become empty strings, so a reused cell doesn't keep those of its previous
    // mode.
    m_modeNameLabel->setText(data.name.value_or(QString()));
    // Set before the text, so that markup in a prompt isn't rendered as rich text.
    m_modeDescription->setTextFormat(Qt::PlainText);
    m_modeDescription->setText(data.prompt.value_or(QString()));
    setLineSpacing(m_modeDescription, 5); // from the plain text, so outside text stays text
    ImageLoader::shared().setImage(m_imageView, ModeCatalogue::pictureAddress(data.images));
}

} // namespace ornivel
