/*
 * Maps each FontFace to its weight name and font name through one static table; the Typography
 * functions look faces up there and leave the loading, and the system fallback, to Fonts.
 */
#include "ui/style/Typography.h"

#include "data/network/AppConstants.h"
#include "platform/kit/base/Fonts.h"

#include <QLatin1String>

namespace ornivel {

namespace {
struct FaceRow {
    FontFace face;
    const char* weight;
    const QString& name;
};

const FaceRow& row(FontFace face)
{
    static const FaceRow rows[] = {
        {FontFace::Regular, "Regular", AppConstants::regularFont},
        {FontFace::Medium, "Medium", AppConstants::mediumFont},
        {FontFace::SemiBold, "SemiBold", AppConstants::semiboldFont},
        {FontFace::Bold, "Bold", AppConstants::boldFont},
    };
    // The enum's value is the index, so the rows must follow FontFace's numeric order from 0; a
    // new face needs a row here and a place in faceNamed's list.
    return rows[static_cast<int>(face)];
}
} // namespace

QString Typography::faceName(FontFace face)
{
    return row(face).name;
}

std::optional<FontFace> Typography::faceNamed(const QString& weight)
{
    // The comparison is exact and case-sensitive, so "bold" finds nothing.
    for (FontFace face : {FontFace::Regular, FontFace::Medium, FontFace::SemiBold, FontFace::Bold})
        if (weight == QLatin1String(row(face).weight)) return face;
    return std::nullopt;
}

QFont Typography::font(FontFace face, double size)
{
    return Fonts::namedOrSystem(faceName(face), size);
}

std::optional<QFont> Typography::installedFont(FontFace face, double size)
{
    return Fonts::named(faceName(face), size);
}

} // namespace ornivel
