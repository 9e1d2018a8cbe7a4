#pragma once

#include "data/api/GenerationCompletion.h"

#include <QByteArray>

namespace ornivel {

// Enhancement of one picture by the generation service: upscale or face fix. Called on the main
// thread with the picture's JPEG bytes.
class ImageEnhancementApiProtocol {
public:
    virtual ~ImageEnhancementApiProtocol() = default;

    virtual void enhanceImage(const QByteArray& image, ImageCompletion completion) = 0;
    virtual void facefixImage(const QByteArray& image, ImageCompletion completion) = 0;
};

} // namespace ornivel
