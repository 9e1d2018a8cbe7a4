#pragma once

#include "platform/kit/lists/AlignedFlowLayout.h"

#include <cstdint>

namespace ornivel {

enum class HorizontalAlignment : std::uint8_t { left, right, leading, trailing, justified };
enum class VerticalAlignment : std::uint8_t { top, center, bottom };

// The chip lists' flow layout: the flow's line breaks, with each line moved against one edge and
// its items aligned within the line. Justified and centred keep the flow's own placement.
// A changed alignment applies from the next layout pass; nothing is invalidated.
class AlignedCollectionViewFlowLayout : public AlignedFlowLayout {
public:
    explicit AlignedCollectionViewFlowLayout(HorizontalAlignment horizontalAlignment = HorizontalAlignment::justified,
                                             VerticalAlignment verticalAlignment = VerticalAlignment::center);

    HorizontalAlignment horizontalAlignment() const;
    void setHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment verticalAlignment() const;
    void setVerticalAlignment(VerticalAlignment alignment);

    // Leading and trailing resolved against the application's layout direction, read on each
    // call: left, right or justified.
    HorizontalAlignment effectiveHorizontalAlignment() const;
};

} // namespace ornivel
