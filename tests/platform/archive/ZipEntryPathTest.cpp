/*
 * Pins down which entry names ZipEntryPath::parse turns into a relative path and which it refuses
 * by giving no value.
 */
#include "platform/archive/ZipEntryPath.h"

#include <gtest/gtest.h>

using ornivel::ZipEntryPath;

TEST(ZipEntryPath, AcceptsPlainRelativeNames)
{
    struct Case { QString name; QString relative; bool directory; };
    // A trailing slash marks a folder and is dropped from the path; two dots inside a longer name
    // are ordinary characters.
    const Case cases[] = {
        {"a.png", "a.png", false},
        {"results/a.png", "results/a.png", false},
        {"results/", "results", true},
        {"dots..in..name.png", "dots..in..name.png", false},
        {QString::fromUtf8("Ünïcode/ßild.jpg"), QString::fromUtf8("Ünïcode/ßild.jpg"), false},
        {".hidden", ".hidden", false},
    };
    for (const Case& c : cases) {
        const auto parsed = ZipEntryPath::parse(c.name);
        ASSERT_TRUE(parsed.has_value()) << c.name.toStdString();
        EXPECT_EQ(parsed->relativePath(), c.relative);
        EXPECT_EQ(parsed->isDirectory(), c.directory) << c.name.toStdString();
    }
}

TEST(ZipEntryPath, RefusesNamesThatCouldLeaveTheFolder)
{
    // Refusal goes by form, not by where the name would end: a/.. stays inside the folder yet is
    // refused.
    const QString refused[] = {
        "", "/", "/etc/passwd", "../evil.png", "a/../../evil.png", "a/..", "./a.png", "a/./b",
        "..\\evil.png", "a\\b.png", "C:/evil.png", "c:evil.png", "a//b.png", "a\nb.png",
        QString("a") + QChar(0x7f) + "b", QString(256, 'x'), QString("a/") + QString(256, 'y'),
    };
    for (const QString& name : refused)
        EXPECT_FALSE(ZipEntryPath::parse(name).has_value()) << name.toStdString();
    // 255 characters pass where 256 did not.
    EXPECT_TRUE(ZipEntryPath::parse(QString(255, 'x')).has_value());
}
