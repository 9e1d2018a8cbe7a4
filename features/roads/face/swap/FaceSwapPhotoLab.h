#pragma once

namespace ornivel {

class PhotoLabDelegate;
class ViewController;

// Both face-swap screens ask the photo lab for the picture as picked (no crop, no mask), over the
// full screen.
void openFaceSwapPhotoLab(ViewController& opener, PhotoLabDelegate* delegate);

} // namespace ornivel
