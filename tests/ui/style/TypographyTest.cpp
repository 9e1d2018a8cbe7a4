/*
 * Runs one table of four faces through name, lookup and font creation, then checks that an unknown
 * or differently cased weight finds no face.
 */
#include "platform/kit/base/Fonts.h"
#include "ui/style/Typography.h"

#include <gtest/gtest.h>

using namespace ornivel;

TEST(Typography, EachFaceHasItsConstantNameWeightAndAFontOfItsSize)
{
    struct Case {
        FontFace face;
        // The lookup takes the bare weight, while faceName returns the full name: "Medium" finds
        // the face whose name is "Gilroy-Medium".
        const char* weight;
        const char* name;
        QFont::Weight fontWeight;
    } cases[] = {
        {FontFace::Regular, "Regular", "Gilroy-Regular", QFont::Normal},
        {FontFace::Medium, "Medium", "Gilroy-Medium", QFont::Medium},
        {FontFace::SemiBold, "SemiBold", "Gilroy-SemiBold", QFont::DemiBold},
        {FontFace::Bold, "Bold", "Gilroy-Bold", QFont::Bold},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Typography::faceName(c.face), QString::fromLatin1(c.name));
        EXPECT_EQ(Typography::faceNamed(QString::fromLatin1(c.weight)), c.face) << c.weight;
        const QFont font = Typography::font(c.face, 16);
        EXPECT_EQ(font.pixelSize(), 16) << c.name;
        // Whether or not the face is installed, the font carries the face's weight.
        EXPECT_EQ(font.weight(), c.fontWeight) << c.name;
        // On a machine without the face the result is empty and passes; the size is checked only
        // where there is a font.
        if (auto installed = Typography::installedFont(c.face, 16)) EXPECT_EQ(installed->pixelSize(), 16);
    }
    EXPECT_EQ(Typography::faceNamed(QStringLiteral("Light")), std::nullopt);
    EXPECT_EQ(Typography::faceNamed(QStringLiteral("semibold")), std::nullopt) << "weight names are exact";
}
