#pragma once

namespace ornivel {

// The choice made on the bulk-save sheet, sent once the sheet has gone.
class BulkSaveActionDelegate {
public:
    virtual ~BulkSaveActionDelegate() = default;
    virtual void saveSelectedImage() = 0;
    virtual void saveVisibleCollection() = 0;
    virtual void saveAllCollections() = 0;
};

} // namespace ornivel
