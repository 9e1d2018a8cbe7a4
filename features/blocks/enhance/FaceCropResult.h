#pragma once

#include "platform/core/Result.h"

#include <QImage>

namespace ornivel {

// What a face crop comes to: the cropped bitmap, the detector's error, or no usable face.
class FaceCropResult {
public:
    enum class Case { success, failure, notFound };

    static FaceCropResult success(QImage cropped);
    static FaceCropResult failure(PlatformError error);
    static FaceCropResult notFound();

    Case kind() const { return m_case; }
    bool is(Case c) const { return m_case == c; }
    // The payload of `success`; a null image for the other cases.
    const QImage& croppedImage() const { return m_cropped; }
    // The payload of `failure`; empty for the other cases.
    const PlatformError& error() const { return m_error; }

    bool operator==(const FaceCropResult&) const = default;

private:
    explicit FaceCropResult(Case c) : m_case(c) {}

    Case m_case;
    QImage m_cropped;
    PlatformError m_error;
};

} // namespace ornivel
