/*
 * Builds a section heading: one label in a transparent cell, inset by 16 on the left and right and
 * announced as a heading to accessibility. No text is set here; the home's supplementaryView fills
 * it in.
 */
#include "features/roads/inpainting/home/LabelHeader.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

LabelHeader::LabelHeader(QWidget* parent) : CollectionViewCell(parent), m_label(new Label(this))
{
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setFont(Typography::font(FontFace::SemiBold, 18));
    m_label->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(m_label);
    setBackgroundColor(Color(Qt::transparent));
    Accessibility::setRole(this, Accessibility::Role::Heading);
}

} // namespace ornivel
