/*
 * Keeps one table that gives each named ratio its text and its number. Going from ratio to text or
 * number indexes the table by the enum's value, while going from text to ratio searches it. The
 * list for a picture is built from the enum's order alone.
 */
#include "features/roads/crop_outpaint/geometry/GridAspectRatio.h"

#include <array>
#include <utility>

namespace ornivel {

namespace {
struct Entry {
    GridAspectRatio ratio;
    const char* raw;
    double value;
};
const std::array<Entry, 14>& table()
{
    // Rows must stay in the enum's declaration order, because the lookups use the enum's value as
    // the row: ar2to3 has the value 2 and so must come third.
    static const std::array<Entry, 14> entries{{
        {GridAspectRatio::original, "Original", 1},   {GridAspectRatio::square, "Square", 1},
        {GridAspectRatio::ar2to3, "2:3", 2.0 / 3},    {GridAspectRatio::ar3to5, "3:5", 0.6},
        {GridAspectRatio::ar3to4, "3:4", 0.75},       {GridAspectRatio::ar4to5, "4:5", 0.8},
        {GridAspectRatio::ar5to7, "5:7", 5.0 / 7},    {GridAspectRatio::ar9to16, "9:16", 0.5625},
        {GridAspectRatio::ar3to2, "3:2", 1.5},        {GridAspectRatio::ar5to3, "5:3", 5.0 / 3},
        {GridAspectRatio::ar4to3, "4:3", 4.0 / 3},    {GridAspectRatio::ar5to4, "5:4", 1.25},
        {GridAspectRatio::ar7to5, "7:5", 1.4},        {GridAspectRatio::ar16to9, "16:9", 16.0 / 9},
    }};
    return entries;
}
} // namespace

QString gridAspectRatioRawValue(GridAspectRatio ratio)
{
    return QString::fromLatin1(table()[std::size_t(ratio)].raw);
}

std::optional<GridAspectRatio> gridAspectRatioFromRawValue(const QString& text)
{
    for (const Entry& entry : table())
        if (text == QLatin1String(entry.raw)) return entry.ratio;
    return std::nullopt;
}

double gridAspectRatioValue(GridAspectRatio ratio)
{
    return table()[std::size_t(ratio)].value;
}

QList<GridAspectRatio> gridAspectRatios(double imageRatio)
{
    QList<GridAspectRatio> list{GridAspectRatio::original, GridAspectRatio::square};
    // Relies on the six portrait cases being followed directly by the six landscape ones. A
    // picture ratio of 1.5 starts at ar3to2, value 8, and adds 8 to 13; exactly 1 takes the
    // portrait six.
    const int first = imageRatio > 1 ? int(GridAspectRatio::ar3to2) : int(GridAspectRatio::ar2to3);
    for (int i = first; i < first + 6; ++i) list << GridAspectRatio(i);
    return list;
}

} // namespace ornivel
