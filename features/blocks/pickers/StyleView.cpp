/*
 * Builds the card's widget tree once, in the constructor: a rounded container with picture, title,
 * "View more" line and button in one column. An outer layout without margins keeps the container
 * as large as the view. Picture, title and button start out empty, and the owner fills them
 * through the accessors.
 */
#include "features/blocks/pickers/StyleView.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

StyleView::StyleView(QWidget* parent) : QWidget(parent)
{
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    Layer& card = LayerHost::of(m_containerView).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    card.setCornerRadius(12);

    m_styleImage = new ImageView(m_containerView);
    m_styleImage->setObjectName(QStringLiteral("styleImage"));
    m_styleImage->setContentMode(ContentMode::ScaleAspectFill);
    m_styleImage->setCornerRadius(10);
    m_styleImage->setMinimumHeight(80);
    m_styleTitle = new Label(m_containerView);
    m_styleTitle->setObjectName(QStringLiteral("styleTitle"));
    m_styleTitle->setFont(Typography::font(FontFace::SemiBold, 14));
    m_styleTitle->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    // The text is looked up once, while the card is being built.
    m_viewMoreLabel = new Label(localized(QStringLiteral("View more")), m_containerView);
    m_viewMoreLabel->setObjectName(QStringLiteral("viewMoreLabel"));
    m_viewMoreLabel->setFont(Typography::font(FontFace::Medium, 12));
    m_viewMoreLabel->setTextColor(UIColor::orNeutral(UIColor::primary()));
    m_selectStyleButton = new Button(m_containerView);
    m_selectStyleButton->setObjectName(QStringLiteral("selectStyleButton"));

    auto* column = new QVBoxLayout(m_containerView);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    // Only the picture has a stretch factor, so it takes the spare height while the rows below
    // keep their own. Its minimum of 80 keeps it visible in a low card.
    column->addWidget(m_styleImage, 1);
    column->addWidget(m_styleTitle);
    column->addWidget(m_viewMoreLabel);
    column->addWidget(m_selectStyleButton);
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_containerView);
}

} // namespace ornivel
