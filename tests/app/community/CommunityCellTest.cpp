// Community cards: what a remote list shows, the member text, the icon address and the join link.
#include "app/community/CommunityCell.h"
#include "features/blocks/prompt/inspirations/CommunityView.h"
#include "tests/app/sidemenu/ShellTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"

#include "platform/core/Json.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/media/ImageLoader.h"
#include "ui/style/ViewNib.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The cards a remote list gives, as the home screen's strip makes them; none when it does not decode.
std::optional<QList<CommunityCell*>> cardsFor(const QByteArray& document, QWidget* strip)
{
    // Decoding is all or nothing: one entry with a wrong type loses the whole list, as with the
    // numeric Members in the table below, where the sound Discord entry gives no card either.
    auto list = json::decode<QList<Community>>(document);
    if (!list) return std::nullopt;
    QList<CommunityCell*> cards;
    for (const Community& community : list.value()) {
        auto* cell = loadFromNib<CommunityCell>(strip);
        cell->configure(community);
        cards << cell;
    }
    return cards;
}

} // namespace

// Each case is a remote document with the texts its cards must show, or nullopt where it must not
// decode. A missing Members and a null one both fall back to "100+ Members ". Keys are matched by
// case, so "name" is not read as "Name": the card is still made, with an empty name.
TEST(CommunityCell, RemoteListsGiveCardsWithTheirMemberTexts)
{
    ShellTestScope shell;
    struct Case {
        QByteArray document;
        std::optional<QStringList> shown; // name and member text of each card
    } cases[] = {
        {R"([{"platform":"discord","Name":"Discord","Members":"2500"},{"Name":"Reddit","Members":"10k"}])",
         QStringList{"Discord", "2500+ Members ", "Reddit", "10k+ Members "}},
        {R"([{"Name":"Makers"}])", QStringList{"Makers", "100+ Members "}},
        {R"([{"Name":"Makers","Members":null,"Url":null}])", QStringList{"Makers", "100+ Members "}},
        {R"([{"name":"lower-case key"}])", QStringList{"", "100+ Members "}},
        {R"([{"Name":"<b>Bold</b> <img src='https://example.com/x.png'>"}])",
         QStringList{"<b>Bold</b> <img src='https://example.com/x.png'>", "100+ Members "}},
        {R"([{"Name":"Discord","Members":"2500"},{"Name":"Reddit","Members":2500}])", std::nullopt},
        {R"({"Name":"not a list"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        QWidget strip;
        const auto cards = cardsFor(c.document, &strip);
        // Compared before either side is dereferenced; a document that rightly fails to decode
        // then has no cards to look at.
        ASSERT_EQ(cards.has_value(), c.shown.has_value());
        if (!cards) continue;
        QStringList shown;
        for (CommunityCell* card : *cards) {
            // Two entries for each card, in card order, so a list of two communities is compared
            // as four strings.
            shown << card->platformLabel()->text() << card->communityCountLabel()->text();
            // The name comes from a remote list. Left to detect the format itself, a label could
            // draw "<b>Bold</b>" as rich text and take the img tag as an image; as plain text the
            // tags show as typed.
            EXPECT_EQ(card->platformLabel()->textFormat(), Qt::PlainText);
        }
        EXPECT_EQ(shown, *c.shown);
    }
}

// The finished text is the key, number, plus sign and trailing space included, not a pattern with
// the number filled in. The default count finds the entry inserted here, while "7+ Members " has
// none and comes back as its own key.
TEST(CommunityCell, TheMemberTextIsLookedUpAsOneKey)
{
    ShellTestScope shell;
    Localizable::shared().insert(QStringLiteral("100+ Members "), QStringLiteral("100+ membres "));
    EXPECT_EQ(CommunityCell::membersText(Community{}), QStringLiteral("100+ membres "));
    Community some;
    some.members = QStringLiteral("7");
    EXPECT_EQ(CommunityCell::membersText(some), QStringLiteral("7+ Members "));
    QFile table(QString::fromLatin1(Localizable::kResourcePath));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The table is shared by the whole process, so the shipped one is read again to keep the
    // French entry from later tests.
    Localizable::shared().load(table.readAll());
}

// The cases go from the two web schemes that open, through an absent and an empty address, to
// other schemes and an address with no scheme at all, none of which may open.
TEST(CommunityCell, JoinOpensOnlyAWebLink)
{
    ShellTestScope shell;
    struct Case {
        std::optional<QString> url;
        bool opened;
    } cases[] = {
        {QStringLiteral("https://discord.example.com/invite/abc"), true},
        {QStringLiteral("http://forum.example.org/"), true},
        {std::nullopt, false},
        {QString(), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("mailto:team@example.com"), false},
        {QStringLiteral("ornivel://whats-new"), false},
        {QStringLiteral("discord.example.com/invite"), false},
    };
    for (const Case& c : cases) {
        // One scope serves all the cases, so the list is emptied first and its size below counts
        // this case's tap alone.
        shell.openers.links->opened.clear();
        auto* cell = loadFromNib<CommunityCell>();
        ASSERT_NE(cell, nullptr);
        Community community;
        community.url = c.url;
        cell->configure(community);
        // No strip lays this cell out, so it takes its own size hint and is shown before the
        // driver taps its button.
        cell->resize(cell->sizeHint());
        cell->show();
        ASSERT_TRUE(KitDriver::tap(cell->joinButton())) << KitDriver::failureReason().toStdString();
        EXPECT_EQ(shell.openers.links->opened.size(), c.opened ? 1 : 0) << c.url.value_or("(absent)").toStdString();
        if (c.opened) {
            EXPECT_EQ(shell.openers.links->opened.first(), QUrl(*c.url));
        }
        // Nothing may be listed as refused either: the cell has to drop an unfit address itself
        // instead of passing it on to the opener.
        EXPECT_TRUE(shell.openers.links->refused.isEmpty());
        delete cell;
    }
    // A cell made in code holds no record: join does nothing.
    CommunityCell bare;
    // The last case above opens nothing, so the list is already empty here. If a case that opens
    // were put last, its link would still be listed and the check after this call would fail.
    bare.joinNowAction();
    EXPECT_TRUE(shell.openers.links->opened.isEmpty());
    // The log covers every tap of this test, the ones that opened a link included.
    EXPECT_TRUE(shell.sdk.log().entries(QStringLiteral("analytics.logEvent")).isEmpty()) << "joining logs no event";
}

TEST(CommunityCell, TheIconComesFromTheAssetHostAndThePeopleIconIsTinted)
{
    ShellTestScope shell;
    // A copy of the shared settings: a change to it counts only once setShared is called. The same
    // copy is changed and set again further down.
    Settings settings = Settings::shared();
    settings.assetHost = QStringLiteral("qrc:/ornivel/images/");
    Settings::setShared(settings);

    std::unique_ptr<CommunityCell> cell(loadFromNib<CommunityCell>());
    // In template mode the picture serves as a shape filled with the tint colour. Both values are
    // there before configure is called, so they do not depend on the community.
    EXPECT_EQ(cell->communityIcon()->renderingMode(), ImageRenderingMode::Template);
    EXPECT_EQ(cell->communityIcon()->tintColor().name(), QStringLiteral("OnSurfaceVariant1"));

    Community community;
    community.icon = QStringLiteral("discord.svg");
    cell->configure(community);
    // The address is the asset host followed by the icon's name: "qrc:/ornivel/images/" and
    // "discord.svg".
    EXPECT_EQ(ImageLoader::shared().url(cell->platformIcon()), QUrl(QStringLiteral("qrc:/ornivel/images/discord.svg")));
    // The picture may arrive after configure returns, so the event loop runs until the view has
    // one. It also gives the next step a picture that could be lost.
    EXPECT_TRUE(runUntil([&] { return !cell->platformIcon()->image().isNull(); }));

    // An address the loader may not fetch leaves the icon as it was.
    const Image shown = cell->platformIcon()->image();
    // Host and name now join to a file: address. Configuring the same cell again must neither load
    // it nor clear the picture already there.
    settings.assetHost = QStringLiteral("file:///etc/");
    Settings::setShared(settings);
    community.icon = QStringLiteral("passwd");
    cell->configure(community);
    EXPECT_EQ(cell->platformIcon()->image(), shown);
}

TEST(CommunityCell, Screenshot)
{
    ShellTestScope shell;
    QWidget strip;
    // The strip is laid out and can be drawn as if shown, without a window appearing on the
    // desktop.
    strip.setAttribute(Qt::WA_DontShowOnScreen);
    auto* row = new QHBoxLayout(&strip);
    const auto cards = cardsFor(R"([{"Name":"Discord","Members":"2500"},{"Name":"Reddit"}])", &strip);
    ASSERT_TRUE(cards);
    for (CommunityCell* card : *cards) {
        // A fixed size keeps the row from stretching or squeezing the cards away from the size
        // they ask for.
        card->setFixedSize(card->sizeHint());
        row->addWidget(card);
    }
    strip.show();
    EXPECT_TRUE(Screenshots::keep(&strip, "community_cards", "Discord"));
}

TEST(CommunityCell, ALongNameShowsWholeOnACardOfTheStripsWidth)
{
    ShellTestScope shell;
    auto* cell = loadFromNib<CommunityCell>();
    ASSERT_NE(cell, nullptr);
    Community community;
    community.name = QStringLiteral("Ornivel Makers");
    community.members = QStringLiteral("12.4K");
    cell->configure(community);
    cell->resize(330, int(CommunityView::kItemHeight));
    cell->show();
    // Sizes are settled by the layout as events run; before that the label's measurements would
    // mean nothing.
    ASSERT_TRUE(runUntil([&] { return cell->platformLabel()->width() > 0; }));
    Label* name = cell->platformLabel();
    // The visible text is what is left after shortening, so it differs from the full text as soon
    // as an ellipsis is needed.
    EXPECT_EQ(name->visibleText(), name->text()) << "no ellipsis";
    Label* count = cell->communityCountLabel();
    EXPECT_EQ(count->visibleText(), count->text());
    // heightForWidth is the height the wrapped text needs at the label's present width. A label
    // lower than that would cut off its last line even with no ellipsis.
    EXPECT_GE(count->height(), count->heightForWidth(count->width()));
    EXPECT_GE(name->height(), name->heightForWidth(name->width())) << "every line of it shows";
    // A label's position is relative to its parent widget. Both rectangles are mapped to the cell
    // so that they can be compared with its bounds and with each other.
    const QRect inCard(name->mapTo(cell, QPoint(0, 0)), name->size());
    const QRect members(cell->communityCountLabel()->mapTo(cell, QPoint(0, 0)), cell->communityCountLabel()->size());
    EXPECT_TRUE(cell->rect().contains(inCard));
    EXPECT_TRUE(cell->rect().contains(members));
    EXPECT_FALSE(inCard.intersects(members));
    delete cell;
}
