/*
 * Feeds XML property lists to PropertyList::parse and checks both outcomes: a tree of QVariants
 * with a fitting Qt type for each element, or an error whose message starts with "line " and tells
 * the reason. Fragments are wrapped into a whole document by plist(), while cases about the root
 * element or broken XML are passed bare.
 */
#include "platform/remoteconfig/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

using namespace ornivel;

namespace {

// The DOCTYPE points to a reserved host name that never resolves, so the good inputs can only
// parse if the DTD is not needed.
QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist SYSTEM \"http://example.invalid/plist.dtd\">\n"
           "<plist version=\"1.0\">\n"
        + body + "\n</plist>\n";
}

} // namespace

TEST(PropertyListTest, ReadsEveryValueTypeIntoItsVariant)
{
    const auto parsed = PropertyList::parse(plist(R"(<dict>
        <key>text</key><string> spaced &amp; kept </string>
        <key>empty</key><string/>
        <key>count</key><integer>-42</integer>
        <key>big</key><integer>9223372036854775807</integer>
        <key>ratio</key><real>0.75</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>bytes</key><data>
            aGVs
            bG8=
        </data>
        <key>when</key><date>2024-03-01T12:30:00Z</date>
        <key>list</key><array><integer>1</integer><string>two</string><array/></array>
        <key>nested</key><dict><key>inner</key><true/></dict>
    </dict>)"));
    ASSERT_TRUE(parsed) << parsed.error().message.toStdString();
    const QVariantMap map = parsed.value().toMap();

    // White space at both ends of a string belongs to the value, and the entity arrives as a
    // single character.
    EXPECT_EQ(map.value("text"), QVariant(QString(" spaced & kept ")));
    EXPECT_EQ(map.value("empty"), QVariant(QString()));
    EXPECT_EQ(map.value("count"), QVariant(qint64(-42)));
    // This is 2^63 - 1, the largest qint64. A detour through double would round it to 2^63, so it
    // has to be read as an integer.
    EXPECT_EQ(map.value("big"), QVariant(qint64(9223372036854775807LL)));
    EXPECT_EQ(map.value("ratio"), QVariant(0.75));
    EXPECT_EQ(map.value("on"), QVariant(true));
    EXPECT_EQ(map.value("off"), QVariant(false));
    // The base64 is broken over two indented lines; without the white space it reads aGVsbG8=,
    // which decodes to five bytes.
    EXPECT_EQ(map.value("bytes"), QVariant(QByteArray("hello")));
    // The trailing Z means UTC. QDateTime compares instants, so a reading as local time would fail
    // wherever the offset is not zero.
    EXPECT_EQ(map.value("when").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 30), Qt::UTC));
    EXPECT_EQ(map.value("list"), QVariant(QVariantList{qint64(1), QString("two"), QVariantList{}}));
    EXPECT_EQ(map.value("nested"), QVariant(QVariantMap{{"inner", true}}));
}

TEST(PropertyListTest, RefusesMalformedListsWithTheReason)
{
    struct Case { const char* name; QByteArray xml; const char* reason; };
    // Numbers are refused rather than bent to fit: 1.5 is not truncated, and 9223372036854775808,
    // one above the largest qint64, is not clamped. In a dict, keys and values must alternate and
    // no key may come twice.
    const Case cases[] = {
        {"not XML", "this is not xml", ""},
        {"other root", "<dict/>", "not <plist>"},
        {"empty plist", plist(""), "holds no value"},
        {"two roots", plist("<dict/><dict/>"), "more than one value"},
        {"unknown element", plist("<dict><key>a</key><number>1</number></dict>"), "unknown element <number>"},
        {"value without key", plist("<dict><string>a</string></dict>"), "where a <key> belongs"},
        {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
        {"repeated key", plist("<dict><key>a</key><true/><key>a</key><false/></dict>"), "appears twice"},
        {"fraction as integer", plist("<integer>1.5</integer>"), "not an integer"},
        {"integer out of range", plist("<integer>9223372036854775808</integer>"), "not an integer"},
        {"word as real", plist("<real>fast</real>"), "not a finite number"},
        {"bad base64", plist("<data>@@@</data>"), "not base64"},
        {"bad date", plist("<date>yesterday</date>"), "not an ISO 8601 date"},
        {"element inside string", plist("<string><b>x</b></string>"), ""},
        {"stray text", plist("<dict>loose<key>a</key><true/></dict>"), "unexpected text"},
        {"unclosed", "<plist><dict><key>a</key><true/>", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = PropertyList::parse(c.xml);
        // Stops the test if a case parses, because the next lines read error().
        ASSERT_FALSE(parsed) << c.name;
        EXPECT_TRUE(parsed.error().message.contains(QLatin1String(c.reason)))
            << c.name << ": " << parsed.error().message.toStdString();
        EXPECT_TRUE(parsed.error().message.startsWith(QLatin1String("line "))) << c.name;
    }
}

TEST(PropertyListTest, NestingDepthIsBounded)
{
    QByteArray deep;
    // The tags balance, so the depth is the only thing to object to.
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    const auto parsed = PropertyList::parse(plist(deep));
    ASSERT_FALSE(parsed);
    EXPECT_TRUE(parsed.error().message.contains(QLatin1String("nested deeper")));
}
