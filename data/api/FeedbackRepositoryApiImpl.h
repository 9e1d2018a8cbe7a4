#pragma once

#include "data/api/FeedbackRepositoryApiProtocol.h"
#include "data/network/NetworkManagerProtocol.h"

#include <memory>

namespace ornivel {

// Uploads the record's fields and the JPEG part "image" to the feedback service's "/feedback".
// The service acknowledges with a body that is not text and refuses with a text (its error JSON),
// so the submission counts as delivered only when the transport reports success: a 2xx reply
// whose body is not text. A text reply at any status, no body, a refused status or a transport
// error is false; so is a record that cannot be encoded, which is not sent.
class FeedbackRepositoryApiImpl : public FeedbackRepositoryApiProtocol {
public:
    explicit FeedbackRepositoryApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo);

    void submitFeedback(const FeedbackRequest& request, const QByteArray& image,
                        FeedbackCompletion completion) override;

    const std::shared_ptr<NetworkManagerProtocol> networkManagerRepo;
};

} // namespace ornivel
