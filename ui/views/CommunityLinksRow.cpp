/*
 * Builds two pill buttons in a row and connects each to the link opener. The constructor sets up
 * the layout and the clicks, while addLink() gives both buttons the same look.
 */
#include "ui/views/CommunityLinksRow.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/services/LinkOpener.h"
#include "platform/settings/Settings.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

CommunityLinksRow::CommunityLinksRow(QWidget* parent)
    : QWidget(parent)
{
    // Must be installed before the addLink() calls, which append to layout(); their order is the
    // order of the buttons on screen.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 0);
    row->setSpacing(12);
    m_discord = addLink("discordButton", QStringLiteral("Discord"));
    m_instagram = addLink("instagramButton", QStringLiteral("Instagram"));
    // The stretch takes the spare width, so the buttons stay together at the leading edge instead
    // of spreading out.
    row->addStretch(1);
    // The addresses are read at the tap: the settings may change while the page is up.
    connect(m_discord, &Button::clicked, this, [] { LinkOpener::shared()->open(QUrl(Settings::shared().discordLink)); });
    connect(m_instagram, &Button::clicked, this,
            [] { LinkOpener::shared()->open(QUrl(Settings::shared().instagramLink)); });
}

Button* CommunityLinksRow::addLink(const char* name, const QString& title)
{
    // The row is the parent and so deletes the button; the stored pointers need no cleanup.
    auto* button = new Button(title, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(Typography::font(FontFace::SemiBold, 14));
    button->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    button->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    button->setCornerRadius(18);
    button->setContentInsets(QMargins(16, 8, 16, 8));
    layout()->addWidget(button);
    return button;
}

} // namespace ornivel
