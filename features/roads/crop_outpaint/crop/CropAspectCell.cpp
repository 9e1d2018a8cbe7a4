/*
 * Draws a crop ratio as a label on a rounded tile. The constructor sets what stays the same,
 * configure() sets what depends on the ratio and the selection, and resizeEvent() fits both
 * widgets to the cell.
 */
#include "features/roads/crop_outpaint/crop/CropAspectCell.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

CropAspectCell::CropAspectCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_background(new QWidget(this))
    , m_label(new Label(m_background))
{
    m_background->setObjectName(QStringLiteral("aspectBackground"));
    LayerHost::of(m_background).backLayer().setCornerRadius(8);
    m_label->setObjectName(QStringLiteral("aspectLabel"));
    m_label->setFont(Typography::font(FontFace::SemiBold, 12));
    m_label->setAlignment(Qt::AlignCenter);
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
}

// Sets every selection-dependent property in both directions, so a cell that was selected before
// loses its highlight when reused.
void CropAspectCell::configure(const QString& ratio, bool selected)
{
    m_label->setText(ratio);
    Accessibility::setSelected(this, selected);
    m_label->setTextColor(UIColor::orNeutral(selected ? UIColor::onSurfaceHighest() : UIColor::onSurface()));
    Layer& back = LayerHost::of(m_background).backLayer();
    back.setBackgroundColor(UIColor::orNeutral(selected ? UIColor::surfaceContainerHighest() : UIColor::surfaceContainerMedium()));
    // The two grounds lie too close to tell the chosen ratio apart (1.3:1 in dark): an outline
    // in the primary colour stands out from the others at 3:1 and more.
    back.setBorderWidth(selected ? 2 : 0);
    // Set for unselected cells too, where the zero width keeps it from showing.
    back.setBorderColor(UIColor::orNeutral(UIColor::primary()));
}

void CropAspectCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    // No layout manages these widgets. The tile is resized first because the label copies the
    // tile's new rectangle.
    m_background->setGeometry(rect());
    m_label->setGeometry(m_background->rect());
}

} // namespace ornivel
