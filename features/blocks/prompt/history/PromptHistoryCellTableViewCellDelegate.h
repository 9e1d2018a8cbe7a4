/*
 * Each callback gets the cell itself and not its entry, so whoever implements this has to find
 * which entry the cell shows.
 */
#pragma once

namespace ornivel {

class PromptHistoryCellTableViewCell;

// The buttons of a prompt-history row.
class PromptHistoryCellTableViewCellDelegate {
public:
    virtual ~PromptHistoryCellTableViewCellDelegate() = default;
    virtual void didTapDelete(PromptHistoryCellTableViewCell* cell) = 0;
    virtual void didTapCopyPrompt(PromptHistoryCellTableViewCell* cell) = 0;
    virtual void didTapCopyNegativePrompt(PromptHistoryCellTableViewCell* cell) = 0;
};

} // namespace ornivel
