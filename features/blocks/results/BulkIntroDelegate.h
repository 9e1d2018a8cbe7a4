#pragma once

namespace ornivel {

// Told once the bulk-save intro has gone; the result screen then presents the bulk-save sheet.
class BulkIntroDelegate {
public:
    virtual ~BulkIntroDelegate() = default;
    virtual void bulkSaveIntroDidFinish() = 0;
};

} // namespace ornivel
