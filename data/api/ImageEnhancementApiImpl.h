#pragma once

#include "data/api/ImageEnhancementApiProtocol.h"
#include "data/network/NetworkManagerProtocol.h"

#include <memory>

namespace ornivel {

// Uploads "model_version" = 1 and the JPEG part "image" to the upscale or face-fix endpoint and
// maps the reply as the generation client does. No extra header; face fix lies outside the
// generation prefix, so the transport adds no token to it.
class ImageEnhancementApiImpl : public ImageEnhancementApiProtocol {
public:
    explicit ImageEnhancementApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo);

    void enhanceImage(const QByteArray& image, ImageCompletion completion) override;
    void facefixImage(const QByteArray& image, ImageCompletion completion) override;

    const std::shared_ptr<NetworkManagerProtocol> networkManagerRepo;

private:
    void upload(ApiEndpoint endpoint, const QByteArray& image, ImageCompletion completion);
};

} // namespace ornivel
