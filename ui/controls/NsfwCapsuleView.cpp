/*
 * Draws a picture and a text on a capsule set inside a wider widget. The outer widget's back layer
 * carries the shadow, and the container's back layer carries the fill. setupView() fills in the
 * default warning and the setters replace it, while each resize derives the shadow's outline and
 * the container's rounding from the same rectangle.
 */
#include "ui/controls/NsfwCapsuleView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QPainterPath>

namespace ornivel {

NsfwCapsuleView::NsfwCapsuleView(QWidget* parent) : QWidget(parent)
{
    setupView();
}

void NsfwCapsuleView::setImage(const std::optional<Image>& image)
{
    m_image = image;
    // An empty optional blanks the picture; it does not bring back the default warning icon.
    // setText() treats the title the same way.
    m_imageView->setImage(image.value_or(Image()));
}

void NsfwCapsuleView::setText(const std::optional<QString>& text)
{
    m_text = text;
    m_titleLabel->setText(text.value_or(QString()));
}

void NsfwCapsuleView::setupView()
{
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_containerView->setMinimumHeight(40);
    LayerHost::of(m_containerView).backLayer().setBackgroundColor(UIColor::surfaceBright().value_or(Color(Qt::white)));
    m_imageView = new ImageView(m_containerView);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setFixedSize(20, 20);
    m_titleLabel = new Label(m_containerView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Medium"), 14));
    m_titleLabel->setTextColor(UIColor::onSurface().value_or(Color()));
    auto* row = new QHBoxLayout(m_containerView);
    // The icon with its margins needs 8 + 20 + 8 = 36, so the container's minimum of 40 decides
    // the height until the text is taller than 24.
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(8);
    row->addWidget(m_imageView);
    row->addWidget(m_titleLabel, 1);
    auto* pin = new QHBoxLayout(this);
    // These margins must equal the inset in updateShadow(), or the shadow would no longer line up
    // with the container.
    pin->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    pin->addWidget(m_containerView);

    // The shadow of the container: light grey, 0.5, offset (-0.1, 0.1), radius 10.
    Layer& back = LayerHost::of(this).backLayer();
    back.setShadowColor(QColor(Qt::lightGray));
    back.setShadowOpacity(0.5);
    back.setShadowOffset(QPointF(-0.1, 0.1));
    back.setShadowRadius(10);
    // The capsule's own content, the explicit-content warning, until a caller sets its own.
    m_imageView->setImage(ImageAssets::named(QStringLiteral("warningIcon")));
    m_titleLabel->setText(localized(QStringLiteral("NSFW Content Detected")));
    // Stored content replaces the warning only when both parts are present. Both are still empty
    // when the constructor runs this, so a new capsule shows the warning.
    if (m_image && m_text) {
        m_imageView->setImage(*m_image);
        m_titleLabel->setText(*m_text);
    }
}

// The rounding depends on the height, so it is worked out here and not in setupView(), where the
// final size is not yet known.
void NsfwCapsuleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateShadow();
}

void NsfwCapsuleView::updateShadow()
{
    // A widget of 220 by 60 gives a frame of 200 by 40 and a radius of 20, which is a full
    // capsule.
    const QRectF frame = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
    QPainterPath capsule;
    capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    LayerHost::of(this).backLayer().setShadowPath(capsule);
    LayerHost::of(m_containerView).backLayer().setCornerRadius(frame.height() / 2);
}

} // namespace ornivel
