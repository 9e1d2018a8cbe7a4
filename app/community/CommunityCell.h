#pragma once

#include "data/records/Community.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class Label;

// A card of the home screen's community strip: the platform's icon and name, its member count
// and a join button that opens the community's page. Remote texts are shown as plain text.
class CommunityCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "CommunityCell";
    static constexpr const char* kDefaultMembers = "100";
    static constexpr const char* kMembersSuffix = "+ Members ";
    static constexpr double kCornerRadius = 16;

    // Made in code, the cell has no content; loadFromNib<CommunityCell>() gives the full card.
    explicit CommunityCell(QWidget* parent = nullptr);

    void configure(const Community& community);
    void joinNowAction();

    std::optional<Community> community() const { return m_community; }
    ImageView* platformIcon() const;
    Label* platformLabel() const;
    ImageView* communityIcon() const;
    Label* communityCountLabel() const;
    Button* joinButton() const;

    // The text under the name: the member count (100 when absent) and "+ Members ", looked up
    // as one key of the strings table.
    static QString membersText(const Community& community);

    // The nib "CommunityCell": a cell with its content and outlets.
    static QWidget* makeNib(QWidget* parent);

    QSize sizeHint() const override { return {330, 84}; }

private:
    void awakeFromNib();

    std::optional<Community> m_community;
    QPointer<ImageView> m_platformIcon;
    QPointer<Label> m_platformLabel;
    QPointer<ImageView> m_communityIcon;
    QPointer<Label> m_communityCountLabel;
    QPointer<Button> m_joinButton;
};

} // namespace ornivel
