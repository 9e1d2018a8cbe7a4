/*
 * Builds a chip with an icon beside two lines of text, and switches the lower line between a
 * placeholder and a real name. Both states go through showName(), which keeps the full text in
 * m_shown and puts a shortened copy on the label, so that a resize can shorten it afresh. Setting
 * the title brings the placeholder back, so a caller sets the title first and the name after it.
 */
#include "features/blocks/pickers/HybridModelStyleView.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace ornivel {

HybridModelStyleView::HybridModelStyleView(QWidget* parent) : QWidget(parent)
{
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    Layer& card = LayerHost::of(m_containerView).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    card.setBorderWidth(1);
    card.setBorderColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    card.setCornerRadius(14);
    setCursor(Qt::PointingHandCursor);

    m_iconImageView = new ImageView(m_containerView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(24, 24);
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
    m_iconImageView->setTintColor(UIColor::orNeutral(UIColor::primary()));

    m_titleLabel = new Label(m_containerView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::Medium, 12));
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_nameLabel = new Label(m_containerView);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    // An Ignored width lets the layout make the label narrower than its text. Otherwise a long
    // name would widen the chip and never be shortened.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nameLabel->installEventFilter(this);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_nameLabel);
    auto* row = new QHBoxLayout(m_containerView);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    row->addWidget(m_iconImageView, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);

    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_containerView);
    setFixedHeight(kHeight);
    // The title is still empty here, so the chip starts as "Add Style". Inside a constructor this
    // runs this class's version, even if a subclass overrides it.
    showAddPlaceholder();
}

void HybridModelStyleView::setComponentTitle(const QString& title)
{
    m_componentTitle = title;
    m_titleLabel->setText(localized(title));
    showAddPlaceholder();
}

void HybridModelStyleView::setName(const QString& name)
{
    m_name = name;
    showName(name);
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
}

void HybridModelStyleView::showAddPlaceholder()
{
    const QLocale locale;
    // The kind is read from the title before localisation: "Base Model" gives "Add Model", and a
    // title without "model", the empty one included, gives "Add Style".
    const bool model = locale.toLower(m_componentTitle).contains(QStringLiteral("model"));
    showName(localized(model ? QStringLiteral("Add Model") : QStringLiteral("Add Style")));
    m_nameLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
}

void HybridModelStyleView::showName(const QString& text)
{
    m_shown = text;
    const int width = m_nameLabel->width();
    // Until a layout has sized the label its width is only a default, so the text goes in whole;
    // the Resize event that follows shortens it to the real width.
    const bool laidOut = m_nameLabel->testAttribute(Qt::WA_Resized) && width > 0;
    m_nameLabel->setText(laidOut ? m_nameLabel->fontMetrics().elidedText(text, Qt::ElideRight, width) : text);
    m_nameLabel->setToolTip(text);
}

bool HybridModelStyleView::eventFilter(QObject* watched, QEvent* event)
{
    // Starts from m_shown, not from the label's own text, which may already be cut and could not
    // grow back when the chip widens.
    if (watched == m_nameLabel && event->type() == QEvent::Resize) showName(m_shown);
    return QWidget::eventFilter(watched, event);
}

} // namespace ornivel
