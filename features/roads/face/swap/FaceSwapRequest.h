#pragma once

#include <QByteArray>

namespace ornivel {

// The pair a face swap sends: the picture whose face is used and the target picture it is put
// into, both as JPEG at full quality and full size.
struct FaceSwapRequest {
    QByteArray forgroundImage;
    QByteArray backgroundImage;

    bool operator==(const FaceSwapRequest&) const = default;
};

} // namespace ornivel
