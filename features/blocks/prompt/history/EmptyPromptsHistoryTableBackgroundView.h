#pragma once

#include "ui/views/EmptyItemsCollectionBackgroundView.h"

namespace ornivel {

// What both history sheets show while they have no entries.
class EmptyPromptsHistoryTableBackgroundView : public EmptyItemsCollectionBackgroundView {
    Q_OBJECT
public:
    EmptyPromptsHistoryTableBackgroundView();
};

} // namespace ornivel
