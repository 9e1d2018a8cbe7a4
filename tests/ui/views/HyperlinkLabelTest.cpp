#include "ui/views/HyperlinkLabel.h"

#include "platform/core/Diagnostics.h"
#include "tests/support/FakeOpenersScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"
#include "ui/style/UIColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

const QUrl kGuidelines(QStringLiteral("https://example.org/guidelines"));

// "Read our community guidelines" with a link over "guidelines" (22..32) carried by `key`.
AttributedText notice(int key = hyperlinkAttributeKey, const QVariant& value = kGuidelines)
{
    QTextCharFormat grey;
    grey.setForeground(QColor(Qt::gray));
    AttributedText text(QStringLiteral("Read our community guidelines"), grey);
    text.addAttribute(key, value, 19, 10);
    return text;
}

// Where a parent sees the taps that the label lets through.
class TapRecorder : public QWidget {
public:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    int presses = 0;
    int releases = 0;
};

struct Fixture {
    Fixture() : label(new HyperlinkLabel(&parent))
    {
        label->didTapOnURL = [this](const QUrl& url) { tapped << url; };
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        parent.resize(400, 200);
        label->setGeometry(10, 10, 360, 40);
        parent.show();
    }
    // The middle of a character as the label lays it out (text drawn from the top-left).
    QPointF characterCentre(int index, QPointF origin = {}) const
    {
        const auto document = label->makeTextStorage();
        const QTextBlock block = document->findBlock(index);
        const QTextLine line = block.layout()->lineForTextPosition(index - block.position());
        const double a = line.cursorToX(index - block.position());
        const double b = line.cursorToX(index - block.position() + 1);
        return origin + QPointF((a + b) / 2, line.y() + line.height() / 2);
    }
    void tap(const QPointF& at) { QTest::mouseClick(label, Qt::LeftButton, {}, at.toPoint()); }

    TapRecorder parent;
    HyperlinkLabel* label;
    QList<QUrl> tapped;
};

} // namespace

TEST(HyperlinkLabel, LinksTakeTheLinkAttributesWheneverTheTextIsSet)
{
    HyperlinkLabel label;
    label.setAttributedText(notice());
    const AttributedText shown = *label.attributedText();
    EXPECT_EQ(shown.string(), "Read our community guidelines");
    EXPECT_EQ(label.text(), "Read our community guidelines");
    EXPECT_EQ(shown.attributes(20).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(shown.attributes(18).foreground().color(), QColor(Qt::gray)); // the rest as it was
    EXPECT_EQ(shown.attribute(hyperlinkAttributeKey, 20).toUrl(), kGuidelines);

    QTextCharFormat blue;
    blue.setForeground(QColor(Qt::blue));
    blue.setFontUnderline(true);
    label.setHyperlinkAttributes(blue);
    label.setAttributedText(notice());
    EXPECT_EQ(label.attributedText()->attributes(28).foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(label.attributedText()->attributes(28).fontUnderline());
    EXPECT_FALSE(label.attributedText()->attributes(5).fontUnderline());

    // The standard link attribute is honoured on tap but not restyled.
    label.setAttributedText(notice(AttributedText::linkAttributeKey));
    EXPECT_EQ(label.attributedText()->attributes(20).foreground().color(), QColor(Qt::gray));

    label.setAttributedText(std::nullopt);
    EXPECT_FALSE(label.attributedText().has_value());
    EXPECT_FALSE(label.applyLinkStyle(std::nullopt).has_value());
}

TEST(HyperlinkLabel, RunsWithoutAFontTakeTheLabelsFont)
{
    HyperlinkLabel label;
    QFont labelFont(QStringLiteral("Sans"), 13);
    label.setFont(labelFont);
    AttributedText text(QStringLiteral("plain "));
    QTextCharFormat own;
    own.setFont(QFont(QStringLiteral("Serif"), 21));
    text.append(AttributedText(QStringLiteral("styled"), own));
    const AttributedText styled = *label.applyLinkStyle(text);
    EXPECT_EQ(styled.attributes(0).font().pointSizeF(), 13);
    EXPECT_EQ(styled.attributes(0).font().families(), labelFont.families());
    EXPECT_EQ(styled.attributes(8).font().pointSizeF(), 21);
    EXPECT_EQ(styled.attributes(8).font().families(), own.font().families());
}

TEST(HyperlinkLabel, ATapOnALinkGoesToTheHandlerAndNoFurther)
{
    struct Case {
        const char* name;
        int key;
        QVariant value;
        int character; // -1: beyond the end of the text
        bool opens;
    };
    const QList<Case> cases = {
        {"app's link, first linked character", hyperlinkAttributeKey, kGuidelines, 19, true},
        {"app's link, last linked character", hyperlinkAttributeKey, kGuidelines, 28, true},
        {"plain text before the link", hyperlinkAttributeKey, kGuidelines, 18, false},
        {"beyond the last character", hyperlinkAttributeKey, kGuidelines, -1, false},
        {"standard link with an address", AttributedText::linkAttributeKey, kGuidelines, 22, true},
        {"standard link with text, not an address", AttributedText::linkAttributeKey, kGuidelines.toString(), 22, false},
        {"app's link with text, not an address", hyperlinkAttributeKey, kGuidelines.toString(), 22, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.label->setAttributedText(notice(c.key, c.value));
        const QPointF at = c.character >= 0 ? f.characterCentre(c.character) : f.characterCentre(28) + QPointF(40, 0);
        f.tap(at);
        EXPECT_EQ(f.tapped, c.opens ? QList<QUrl>{kGuidelines} : QList<QUrl>{}) << c.name;
        EXPECT_EQ(f.parent.presses, c.opens ? 0 : 1) << c.name; // the plain label's way: on to the parent
        EXPECT_EQ(f.parent.releases, c.opens ? 0 : 1) << c.name;
    }
}

// The keyboard's way to a link: only a label that holds one is a Tab stop, and Space or Return
// there opens its link as a tap would; other keys, and a held key's repeats, open nothing.
TEST(HyperlinkLabel, ALabelWithALinkIsATabStopWhoseSpaceOrReturnOpensIt)
{
    Fixture f;
    f.label->setAttributedText(AttributedText(QStringLiteral("No link here")));
    EXPECT_EQ(f.label->focusPolicy(), Qt::NoFocus);
    f.label->setAttributedText(notice(AttributedText::linkAttributeKey));
    EXPECT_TRUE(f.label->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(f.label->firstLinkURL(), std::optional<QUrl>(kGuidelines));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) QTest::keyClick(f.label, key);
    EXPECT_EQ(f.tapped, (QList<QUrl>{kGuidelines, kGuidelines, kGuidelines}));
    QTest::keyClick(f.label, Qt::Key_A);
    QTest::keyClick(f.label, Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(f.label, &repeat);
    EXPECT_EQ(f.tapped.size(), 3);
}

TEST(HyperlinkLabel, TapsHitTheLinkWhereItIsDrawn)
{
    // Centred vertically in a tall label and wrapped onto a second line.
    Fixture f;
    f.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.label->setGeometry(10, 10, 150, 160);
    f.label->setAttributedText(notice());
    const auto document = f.label->makeTextStorage();
    ASSERT_GT(document->size().height(), QFontMetricsF(f.label->font()).height() * 1.5); // wrapped
    const QPointF origin(0, (160 - document->size().height()) / 2);
    f.tap(f.characterCentre(25, origin));
    EXPECT_EQ(f.tapped, QList<QUrl>{kGuidelines});
    f.tap(f.characterCentre(25)); // where it would be without the centring: empty space
    EXPECT_EQ(f.tapped.size(), 1);
}

TEST(HyperlinkLabel, TheMostRecentTouchDecides)
{
    Fixture f;
    f.label->setAttributedText(notice());
    const QPointF link = f.characterCentre(24);
    const QPointF plain = f.characterCentre(2);
    struct Case {
        QList<HyperlinkLabel::Touch> touches;
        bool found;
    };
    const QList<Case> cases = {
        {{{plain, 10}, {link, 20}}, true},
        {{{link, 20}, {plain, 10}}, true},
        {{{link, 10}, {plain, 20}}, false},
        {{{plain, 5}, {link, 5}}, true}, // equal times: the later in the list
        {{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.label->linkURL(c.touches).has_value(), c.found);

    f.label->setAttributedText(AttributedText());
    EXPECT_FALSE(f.label->linkURL({{link, 1}}).has_value());
    EXPECT_EQ(f.label->makeTextStorage(), nullptr);
    f.tap(link);
    EXPECT_EQ(f.parent.presses, 1);
    EXPECT_TRUE(f.tapped.isEmpty());
}

TEST(HyperlinkLabel, TheDefaultHandlerOpensOnlyWebAndMailAddresses)
{
    test::FakeOpenersScope openers;
    QStringList lines;
    const auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    struct Case {
        QUrl url;
        bool opened;
        QString line;
    };
    const QList<Case> cases = {
        {kGuidelines, true, "Opened URL https://example.org/guidelines successfully"},
        {QUrl("mailto:help@example.org"), true, "Opened URL mailto:help@example.org successfully"},
        {QUrl("file:///etc/passwd"), false, "Can't open the URL: file:///etc/passwd"},
        {QUrl("javascript:alert(1)"), false, "Can't open the URL: javascript:alert(1)"},
        {QUrl("https://user:secret@example.org/"), true, "Opened URL https://user@example.org/ successfully"},
    };
    for (const Case& c : cases) {
        lines.clear();
        openers.links->opened.clear();
        HyperlinkLabel label;
        label.didTapOnURL(c.url);
        EXPECT_EQ(openers.links->opened, c.opened ? QList<QUrl>{c.url} : QList<QUrl>{}) << c.url.toString().toStdString();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().endsWith(c.line)) << lines.first().toStdString();
    }
    Diagnostics::setSink(previous);
}

TEST(HyperlinkLabel, Screenshot)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        const test::Screenshots::SystemStyle look(style);
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, UIColor::surface()->resolved(style));
        host.setPalette(palette);
        auto* label = new HyperlinkLabel(&host);
        QTextCharFormat link;
        link.setForeground(UIColor::primary()->resolved(style));
        link.setFontUnderline(true);
        label->setHyperlinkAttributes(link);
        label->setTextColor(*UIColor::onSurface());
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QFont(label->font().family(), 13));
        AttributedText text(QStringLiteral("By generating you agree to follow our "));
        AttributedText guidelines(QStringLiteral("community guidelines"));
        guidelines.addAttribute(hyperlinkAttributeKey, kGuidelines, 0, guidelines.length());
        text.append(guidelines);
        text.append(AttributedText(QStringLiteral(".")));
        label->setAttributedText(text);
        label->setGeometry(20, 10, 300, 80);
        host.resize(340, 100);
        host.show();
        EXPECT_TRUE(test::Screenshots::keep(&host, test::Screenshots::styledName(QStringLiteral("HyperlinkLabel"), style),
                                            "By generating you agree to follow our community guidelines."));
    }
}
