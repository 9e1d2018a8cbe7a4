/*
 * Holds the shared share sheet, creating a ShareSheetDialog on the first request or after the slot
 * was set to null.
 */
#include "platform/kit/services/ShareSheet.h"

#include "platform/kit/services/ShareSheetDialog.h"

namespace ornivel {

namespace {
std::shared_ptr<ShareSheet>& slot()
{
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}
} // namespace

ShareSheet::~ShareSheet() = default;

std::shared_ptr<ShareSheet> ShareSheet::shared()
{
    if (!slot()) slot() = std::make_shared<ShareSheetDialog>();
    return slot();
}

void ShareSheet::setShared(std::shared_ptr<ShareSheet> sheet)
{
    slot() = std::move(sheet);
}

} // namespace ornivel
