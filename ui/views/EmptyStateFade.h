#pragma once

class QWidget;

namespace ornivel {

class CollectionView;

// What the lists with an empty-state view do after a reload: count every item of every section,
// then fade the view out when there are some and in when there are none (or no sections).
class EmptyStateFade {
public:
    static constexpr double kDuration = 0.16;

    static int itemCount(const CollectionView& list);
    // Nothing happens without an empty-state view. The fade starts from the view's current alpha
    // and is never cancelled: of two quick reloads the later one decides.
    static void update(const CollectionView& list, QWidget* emptyStateView);
};

} // namespace ornivel
