/*
 * Builds a cell with an icon over a centred name, and fills it for one canvas ratio. The
 * constructor sets what is the same for every ratio; configure sets the rest. Since configure
 * writes both the selected and the unselected colours, a reused cell keeps nothing of its former
 * state.
 */
#include "features/roads/crop_outpaint/uncrop/VerticalItemCollectionViewCell.h"

#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

VerticalItemCollectionViewCell::VerticalItemCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_thumbnail(new ImageView(this))
    , m_label(new Label(this))
{
    m_thumbnail->setObjectName(QStringLiteral("thumbnailImageView"));
    m_thumbnail->setFixedSize(24, 24);
    // Template mode draws the icon in the tint colour, which is how configure shows the selection.
    m_thumbnail->setRenderingMode(ImageRenderingMode::Template);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setFont(Typography::font(FontFace::Medium, 12));
    m_label->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    column->addWidget(m_thumbnail, 0, Qt::AlignHCenter);
    column->addWidget(m_label);
}

void VerticalItemCollectionViewCell::configure(const OrnivelUncropAspectRatio& ratio, bool isSelected)
{
    // The role and selected state tell assistive tools what the colours show to the eye.
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
    Accessibility::setSelected(this, isSelected);
    m_thumbnail->setImage(ImageAssets::named(ratio.iconName()));
    m_thumbnail->setTintColor(UIColor::orNeutral(isSelected ? UIColor::primary() : UIColor::onSurface()));
    m_label->setText(ratio.name());
    // The selected name uses primaryVariant while the icon uses primary; unselected, both use
    // onSurface.
    m_label->setTextColor(UIColor::orNeutral(isSelected ? UIColor::primaryVariant() : UIColor::onSurface()));
}

} // namespace ornivel
