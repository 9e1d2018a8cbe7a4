#pragma once

#include <optional>

namespace ornivel {

class IREditDelegate;
struct ImageRemixDetail;

// What the opener of the remix edit sheet ("EditBottomSheet"/"IREditNav") sets before the sheet
// loads; the sheet's first screen adopts it. Without a request the sheet opens empty.
class IREditSheetConfigurable {
public:
    virtual ~IREditSheetConfigurable() = default;
    virtual void configureEditSheet(IREditDelegate* delegate, const std::optional<ImageRemixDetail>& request,
                                    bool isRemoveImageHidden, bool isUploadImageHidden) = 0;
};

} // namespace ornivel
