#pragma once

#include "platform/core/Image.h"

#include <QList>

namespace ornivel {

// Receives the pictures chosen in the multi-image picker, in the order their loads finished; an
// empty list when the user cancelled or nothing could be read. Called on the main thread.
class MultiImagePickerViewControllerDelegate {
public:
    virtual ~MultiImagePickerViewControllerDelegate() = default;
    virtual void didPickImages(const QList<Image>& images) = 0;
};

} // namespace ornivel
