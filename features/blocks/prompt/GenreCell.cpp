/*
 * Lays out a category name over a thin bar and recolours both for the chosen state. The widgets
 * are built once; each reuse of the cell only passes through configure.
 */
#include "features/blocks/prompt/GenreCell.h"

#include "platform/kit/base/CornerRadii.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QVBoxLayout>

namespace ornivel {

GenreCell::GenreCell(QWidget* parent) : CollectionViewCell(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_nameLabel = new Label(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(Typography::font(FontFace::SemiBold, 17));
    // Plain text shows a name holding markup characters as it is written.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    // The name takes all the height the bar leaves: in a cell 55 high that is 55 - 3 = 52.
    column->addWidget(m_nameLabel, 1);
    m_borderBar = new QWidget(this);
    m_borderBar->setObjectName(QStringLiteral("borderBar"));
    m_borderBar->setFixedHeight(3);
    column->addWidget(m_borderBar);
    ViewStyling::setRoundRadius(m_borderBar, 3);
}

// Sets both colours in either state, because a reused cell still carries those of its last
// category.
void GenreCell::configure(const QString& name, bool chosen)
{
    m_nameLabel->setText(name);
    m_nameLabel->setTextColor(UIColor::orNeutral(chosen ? UIColor::primaryVariant() : UIColor::onSurfaceVariant2()));
    // An unchosen bar loses its colour but stays in the layout, so names do not shift when the
    // choice moves.
    LayerHost::of(m_borderBar).backLayer().setBackgroundColor(chosen ? UIColor::orNeutral(UIColor::primary()) : Color());
}

} // namespace ornivel
