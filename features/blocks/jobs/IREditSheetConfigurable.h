#pragma once

namespace ornivel {

class IREditDelegate;
struct ImageRemixDetail;

// What the opener of the remix edit sheet ("EditBottomSheet"/"IREditNav") sets before the sheet
// loads; the sheet's first screen adopts it.
class IREditSheetConfigurable {
public:
    virtual ~IREditSheetConfigurable() = default;
    virtual void configureEditSheet(IREditDelegate* delegate, const ImageRemixDetail& request, bool isRemoveImageHidden,
                                    bool isUploadImageHidden) = 0;
};

} // namespace ornivel
