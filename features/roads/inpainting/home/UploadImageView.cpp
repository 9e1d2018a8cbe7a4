/*
 * Builds a vertically centred column of two labels and a coloured well holding the icon and action
 * label, then reports taps through one callback. The heading and description start without text
 * and are filled in through the accessors. The tap recognizer sits on the whole view, so the well
 * needs no click handler of its own. All taps go through uploadImageTapped, which can also be
 * called directly.
 */
#include "features/roads/inpainting/home/UploadImageView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

UploadImageView::UploadImageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uploadImageView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    // This stretch and the matching one at the end share the spare height, which keeps the content
    // in the middle.
    layout->addStretch(1);
    m_headerLabel = new Label(this);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_headerLabel->setFont(Typography::font(FontFace::Bold, 18));
    m_headerLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    layout->addWidget(m_headerLabel);
    m_descriptionLabel = new Label(this);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setFont(Typography::font(FontFace::Regular, 14));
    m_descriptionLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    layout->addWidget(m_descriptionLabel);
    // The list needs plain pointers, hence data(). Plain text format makes Qt show markup
    // characters in a supplied heading or description literally instead of interpreting them.
    for (Label* label : {m_headerLabel.data(), m_descriptionLabel.data()}) {
        label->setNumberOfLines(0);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    layout->addSpacing(8);

    auto* row = new QHBoxLayout;
    // The stretches on both sides keep the well at its natural width in the centre; without them
    // it could be widened to fill the row.
    row->addStretch(1);
    auto* well = new LayerView(this);
    well->setObjectName(QStringLiteral("uploadBackgroundView"));
    well->layer().setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    well->layer().setCornerRadius(16);
    well->layer().setMasksToBounds(true);
    auto* wellLayout = new QHBoxLayout(well);
    wellLayout->setContentsMargins(16, 10, 20, 10);
    wellLayout->setSpacing(8);
    m_uploadImageIcon = new ImageView(ImageAssets::named(QStringLiteral("uploadImage")), well);
    m_uploadImageIcon->setObjectName(QStringLiteral("uploadImageIcon"));
    // Template mode lets the tint replace the icon's own colours, so it matches the action label
    // on the primary background.
    m_uploadImageIcon->setRenderingMode(ImageRenderingMode::Template);
    m_uploadImageIcon->setTintColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_uploadImageIcon->setFixedSize(22, 22);
    wellLayout->addWidget(m_uploadImageIcon);
    m_actionLabel = new Label(localized(QStringLiteral("Upload Image")), well);
    m_actionLabel->setObjectName(QStringLiteral("actionLabel"));
    m_actionLabel->setFont(Typography::font(FontFace::SemiBold, 15));
    m_actionLabel->setTextColor(UIColor::orNeutral(UIColor::onPrimary()));
    wellLayout->addWidget(m_actionLabel);
    well->setCursor(Qt::PointingHandCursor);
    m_uploadBackgroundView = well;
    row->addWidget(well);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);

    (new TapGestureRecognizer(this))->addAction([this](GestureRecognizer&) { uploadImageTapped(); });
}

void UploadImageView::uploadImageTapped()
{
    // An unset callback makes the tap do nothing.
    if (onUploadImageTapped) onUploadImageTapped();
}

// The accessors read QPointer members, so they return null once the widget has been destroyed.
Label* UploadImageView::headerLabel() const
{
    return m_headerLabel;
}

Label* UploadImageView::actionLabel() const
{
    return m_actionLabel;
}

Label* UploadImageView::descriptionLabel() const
{
    return m_descriptionLabel;
}

ImageView* UploadImageView::uploadImageIcon() const
{
    return m_uploadImageIcon;
}

} // namespace ornivel
