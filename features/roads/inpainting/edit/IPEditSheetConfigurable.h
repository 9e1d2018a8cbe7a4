#pragma once

#include "features/blocks/jobs/InpaintingDetail.h"

#include <QString>

namespace ornivel {

class IPEditDelegate;

// The first screen of "EditBottomSheet"/"IPEditNav" adopts this: what the result screen sets on
// it before presenting the sheet.
class IPEditSheetConfigurable {
public:
    static inline const QString kStoryboard = QStringLiteral("EditBottomSheet");
    static inline const QString kIdentifier = QStringLiteral("IPEditNav");

    virtual ~IPEditSheetConfigurable() = default;
    // The delegate is held weakly; the request is the job being edited (a copy).
    virtual void configureEditSheet(IPEditDelegate* delegate, const InpaintingDetail& request) = 0;
};

} // namespace ornivel
