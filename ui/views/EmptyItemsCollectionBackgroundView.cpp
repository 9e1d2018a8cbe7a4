/*
 * Stacks an icon and two labels and shows whichever of them configure() is given. Fonts, colours
 * and layout are set once in the constructor; later calls change only content and visibility.
 */
#include "ui/views/EmptyItemsCollectionBackgroundView.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

EmptyItemsCollectionBackgroundView::EmptyItemsCollectionBackgroundView(QWidget* parent)
    : QWidget(parent), m_icon(new ImageView(this)), m_title(new Label(this)), m_description(new Label(this))
{
    m_icon->setObjectName(QStringLiteral("iconImageView"));
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_description->setObjectName(QStringLiteral("descriptionLabel"));

    m_icon->setFixedSize(kIconSize, kIconSize);
    m_title->setFont(Typography::font(FontFace::SemiBold, 18));
    // The theme colour is optional, so a missing one falls back to a default Color here and for
    // the description.
    m_title->setTextColor(UIColor::onSurface().value_or(Color()));
    m_description->setFont(Typography::font(FontFace::Regular, 14));
    m_description->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));
    for (Label* label : {m_title, m_description}) {
        // Shown as a collection's background, the inherited role would be Text; the label colours WindowText.
        label->setForegroundRole(QPalette::WindowText);
        label->setAlignment(Qt::AlignCenter);
        label->setNumberOfLines(0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    // This stretch and the equal one at the end share the spare height, which keeps the group in
    // the vertical middle. Hidden parts take no room, so it stays centred without them.
    layout->addStretch(1);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addStretch(1);
}

void EmptyItemsCollectionBackgroundView::configure(const std::optional<Image>& icon, const std::optional<QString>& title,
                                                   const std::optional<QString>& description)
{
    if (icon) m_icon->setImage(*icon);
    if (title) m_title->setText(*title);
    if (description) m_description->setText(*description);
    // Visibility follows presence, not length: an empty but present title still shows its label.
    // Each call sets all three states, so a part hidden earlier comes back when it is given again.
    m_icon->setHidden(!icon);
    m_title->setHidden(!title);
    m_description->setHidden(!description);
}

} // namespace ornivel
