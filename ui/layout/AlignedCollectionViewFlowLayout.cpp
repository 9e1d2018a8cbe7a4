/*
 * Puts the app's own alignment enums in front of the kit's flow layout. The constructor and the
 * setters translate an app value into the kit's through a table, and the getters look it up the
 * other way round. The alignment itself is held by the base class alone, so no second copy has to
 * be kept in step.
 */
#include "ui/layout/AlignedCollectionViewFlowLayout.h"

#include <QGuiApplication>

#include <array>
#include <utility>

namespace ornivel {

namespace {

// Both sets of cases in one table, so that the kit's layout keeps the only copy of the values.
constexpr std::array<std::pair<HorizontalAlignment, AlignedFlowLayout::Horizontal>, 5> kHorizontal{{
    {HorizontalAlignment::left, AlignedFlowLayout::Horizontal::Left},
    {HorizontalAlignment::right, AlignedFlowLayout::Horizontal::Right},
    {HorizontalAlignment::leading, AlignedFlowLayout::Horizontal::Leading},
    {HorizontalAlignment::trailing, AlignedFlowLayout::Horizontal::Trailing},
    {HorizontalAlignment::justified, AlignedFlowLayout::Horizontal::Justified},
}};

// The size is written out, so a new alignment needs a new row and a larger count. Raising the
// count without adding the row would leave a zero-valued pair at the end, where the fallback is
// taken from.
constexpr std::array<std::pair<VerticalAlignment, AlignedFlowLayout::Vertical>, 3> kVertical{{
    {VerticalAlignment::top, AlignedFlowLayout::Vertical::Top},
    {VerticalAlignment::center, AlignedFlowLayout::Vertical::Center},
    {VerticalAlignment::bottom, AlignedFlowLayout::Vertical::Bottom},
}};

template <typename Table, typename From>
auto toKit(const Table& table, From value)
{
    for (const auto& [named, kit] : table)
        if (named == value) return kit;
    // A value without a row falls back to the last one, justified or bottom, so the order of the
    // rows matters. A listed value returns earlier: right matches the second row of kHorizontal.
    return table.back().second;
}

template <typename Table, typename From>
auto fromKit(const Table& table, From value)
{
    for (const auto& [named, kit] : table)
        if (kit == value) return named;
    return table.back().first;
}

} // namespace

AlignedCollectionViewFlowLayout::AlignedCollectionViewFlowLayout(HorizontalAlignment horizontalAlignment,
                                                                 VerticalAlignment verticalAlignment)
    : AlignedFlowLayout(toKit(kHorizontal, horizontalAlignment), toKit(kVertical, verticalAlignment))
{
}

HorizontalAlignment AlignedCollectionViewFlowLayout::horizontalAlignment() const
{
    // The base class must be named: a plain horizontalAlignment() would call this method again
    // without end.
    return fromKit(kHorizontal, AlignedFlowLayout::horizontalAlignment());
}

void AlignedCollectionViewFlowLayout::setHorizontalAlignment(HorizontalAlignment alignment)
{
    AlignedFlowLayout::setHorizontalAlignment(toKit(kHorizontal, alignment));
}

VerticalAlignment AlignedCollectionViewFlowLayout::verticalAlignment() const
{
    return fromKit(kVertical, AlignedFlowLayout::verticalAlignment());
}

void AlignedCollectionViewFlowLayout::setVerticalAlignment(VerticalAlignment alignment)
{
    AlignedFlowLayout::setVerticalAlignment(toKit(kVertical, alignment));
}

HorizontalAlignment AlignedCollectionViewFlowLayout::effectiveHorizontalAlignment() const
{
    // The stored alignment is left as it is; only the answer is resolved. Leading gives right
    // while the application runs right to left, and left otherwise.
    const auto kit = AlignedFlowLayout::effective(AlignedFlowLayout::horizontalAlignment(), QGuiApplication::layoutDirection());
    return fromKit(kHorizontal, kit);
}

} // namespace ornivel
