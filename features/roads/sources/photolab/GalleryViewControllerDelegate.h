#pragma once

namespace ornivel {

class Image;

// Adopted by the photo lab: the image-source picker hands over what a source yielded.
class GalleryViewControllerDelegate {
public:
    virtual ~GalleryViewControllerDelegate() = default;
    // A picture from the photo library.
    virtual void galleryDidPickImage(const Image& image) = 0;
    // A picture downloaded from a web source.
    virtual void galleryDidDownloadImage(const Image& image) = 0;
};

} // namespace ornivel
