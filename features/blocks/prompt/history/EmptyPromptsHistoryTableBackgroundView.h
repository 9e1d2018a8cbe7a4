#pragma once

#include "ui/views/EmptyItemsCollectionBackgroundView.h"

namespace ornivel {

// What the history sheets show while they have no entries.
class EmptyPromptsHistoryTableBackgroundView : public EmptyItemsCollectionBackgroundView {
    Q_OBJECT
public:
    // message: what makes an entry appear (the prompt history fills by itself, saved prompts by the
    // bookmark).
    explicit EmptyPromptsHistoryTableBackgroundView(const QString& message = {});
};

} // namespace ornivel
