#pragma once

#include "platform/photos/PhotoAsset.h"

#include <vector>

namespace ornivel {

class PhotoPickerViewController;

// Receives what the user chose in the photo picker, in the order of choosing; an empty list when
// the user cancelled. The picker stays on screen: the receiver dismisses it. Load the pictures
// with PhotoLibrary::requestImage (they arrive on the library's worker threads).
class PhotoPickerDelegate {
public:
    virtual ~PhotoPickerDelegate() = default;
    virtual void photoPickerDidFinishPicking(PhotoPickerViewController& picker, const std::vector<PhotoAsset>& results) = 0;
};

} // namespace ornivel
