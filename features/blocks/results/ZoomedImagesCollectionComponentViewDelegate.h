#pragma once

namespace ornivel {

class ZoomedImagesCollectionComponentViewDelegate {
public:
    virtual ~ZoomedImagesCollectionComponentViewDelegate() = default;
    // The user paged the pager onto another page.
    virtual void visibleImageIndexDidChange(int index) = 0;
};

} // namespace ornivel
