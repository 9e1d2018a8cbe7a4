/*
 * Builds and fills one card of the community strip. makeNib creates a bare cell, hangs the icons,
 * labels and button on it, sets them in one row and ends with awakeFromNib; configure then writes
 * a community's texts and picture into those views and keeps the record. The button's click comes
 * back to joinNowAction, which reads the kept record, so the page opened belongs to the community
 * configured last. A cell made by the constructor alone has null outlets, and the methods that
 * write to the outlets test for that.
 */
#include "app/community/CommunityCell.h"

#include "app/links/ExternalLink.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

CommunityCell::CommunityCell(QWidget* parent) : CollectionViewCell(parent) {}

QWidget* CommunityCell::makeNib(QWidget* parent)
{
    // The views below are created with this cell as parent, so Qt deletes them together with it.
    // The QPointer outlets only watch them and own nothing.
    auto* cell = new CommunityCell(parent);
    Layer& card = LayerHost::of(cell).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    card.setCornerRadius(kCornerRadius);

    cell->m_platformIcon = new ImageView(cell);
    cell->m_platformIcon->setObjectName(QStringLiteral("platformIcon"));
    cell->m_platformIcon->setFixedSize(44, 44);
    cell->m_platformIcon->setCornerRadius(12);
    cell->m_platformIcon->setContentMode(ContentMode::ScaleAspectFill);

    cell->m_platformLabel = new Label(cell);
    cell->m_platformLabel->setObjectName(QStringLiteral("platformLabel"));
    cell->m_platformLabel->setFont(Typography::font(FontFace::SemiBold, 16));
    cell->m_platformLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    // Beside the join button a name or the member text often needs a second line; the card has
    // room for two of each.
    cell->m_platformLabel->setNumberOfLines(2);
    cell->m_platformLabel->setMinimumWidth(0);
    // Ignored makes the layout disregard the label's own wish for width, so a long name wraps in
    // the space it is given instead of pushing the button aside.
    cell->m_platformLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    cell->m_communityIcon = new ImageView(ImageAssets::named(QStringLiteral("communityPeopleIcon")), cell);
    cell->m_communityIcon->setObjectName(QStringLiteral("communityIcon"));
    cell->m_communityIcon->setFixedSize(16, 16);

    cell->m_communityCountLabel = new Label(cell);
    cell->m_communityCountLabel->setObjectName(QStringLiteral("communityCountLabel"));
    cell->m_communityCountLabel->setFont(Typography::font(FontFace::Medium, 13));
    cell->m_communityCountLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    cell->m_communityCountLabel->setNumberOfLines(2);
    cell->m_communityCountLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    cell->m_joinButton = new Button(localized(QStringLiteral("Join Now")), cell);
    cell->m_joinButton->setObjectName(QStringLiteral("joinButton"));
    cell->m_joinButton->setFont(Typography::font(FontFace::SemiBold, 14));
    cell->m_joinButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    cell->m_joinButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    cell->m_joinButton->setCornerRadius(16);
    cell->m_joinButton->setContentInsets(QMargins(14, 7, 14, 7));
    cell->m_joinButton->setCursor(Qt::PointingHandCursor);
    // A little room beyond the measured title, which the button otherwise elides.
    cell->m_joinButton->setFixedSize(cell->m_joinButton->sizeHint() + QSize(8, 0));
    // The cell is the receiver, so the connection ends when either the button or the cell is
    // deleted.
    connect(cell->m_joinButton, &Button::clicked, cell, &CommunityCell::joinNowAction);

    auto* members = new QHBoxLayout;
    members->setContentsMargins(0, 0, 0, 0);
    members->setSpacing(4);
    members->addWidget(cell->m_communityIcon);
    members->addWidget(cell->m_communityCountLabel, 1);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    // Equal stretches above and below hold the two texts together at mid-height, whether they take
    // one line or two.
    texts->addStretch(1);
    texts->addWidget(cell->m_platformLabel);
    texts->addLayout(members);
    texts->addStretch(1);

    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(cell->m_platformIcon);
    // Only the texts have a stretch factor, so they get what is left: at 330 wide, taking off 24
    // of margins, 44 of icon and 24 of spacing leaves 238, less the button's width.
    row->addLayout(texts, 1);
    row->addWidget(cell->m_joinButton);

    // Comes last because it works on the community icon made above.
    cell->awakeFromNib();
    return cell;
}

void CommunityCell::awakeFromNib()
{
    if (!m_communityIcon) return;
    m_communityIcon->setRenderingMode(ImageRenderingMode::Template);
    // The same colour as the count label's text, so the icon and the number read as one line.
    m_communityIcon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
}

QString CommunityCell::membersText(const Community& community)
{
    // A count of "250" is looked up as the key "250+ Members ", trailing space included, so a
    // translation has to match the whole text.
    return localized(community.members.value_or(QString::fromLatin1(kDefaultMembers)) + QString::fromLatin1(kMembersSuffix));
}

void CommunityCell::configure(const Community& community)
{
    m_community = community;
    if (m_platformLabel) m_platformLabel->setText(community.name.value_or(QString()));
    // Every card has a Join Now: each says which community it joins.
    if (m_joinButton) {
        const QString join = localized(QStringLiteral("Join Now"));
        // simplified() trims the name and folds line breaks and runs of blanks, so a name of
        // blanks alone counts as empty and the button is then called just "Join Now".
        const QString name = community.name.value_or(QString()).simplified();
        m_joinButton->setAccessibleName(name.isEmpty() ? join : join + QLatin1Char(' ') + name);
    }
    // Host and path are joined as plain text, so a slash between them has to come from one of the
    // two.
    const QUrl icon(Settings::shared().assetHost + community.icon.value_or(QString()));
    if (m_platformIcon && ImageLoader::isLoadable(icon)) ImageLoader::shared().setImage(m_platformIcon, icon);
    if (m_communityCountLabel) m_communityCountLabel->setText(membersText(community));
}

void CommunityCell::joinNowAction()
{
    // Before the first configure, or for a record with no url, an empty string is handed on.
    ExternalLink::open(m_community ? m_community->url.value_or(QString()) : QString());
}

Label* CommunityCell::platformLabel() const
{
    return m_platformLabel;
}

Label* CommunityCell::communityCountLabel() const
{
    return m_communityCountLabel;
}

Button* CommunityCell::joinButton() const
{
    return m_joinButton;
}

ImageView* CommunityCell::platformIcon() const
{
    return m_platformIcon;
}

ImageView* CommunityCell::communityIcon() const
{
    return m_communityIcon;
}

} // namespace ornivel
