/*
 * Sends a picture to the prompt service and publishes the text or the failure, using a growing
 * request number to tell the current reply from stale ones.
 */
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewModel.h"

#include "data/api/GeneratePromptUsingImageProtocol.h"

#include <QPointer>

namespace ornivel {

GeneratePromptViewModel::GeneratePromptViewModel(std::shared_ptr<GeneratePromptUsingImageProtocol> generatePrompt)
    : prompt(std::nullopt), error(std::nullopt), generatePrompt(std::move(generatePrompt))
{
}

void GeneratePromptViewModel::requestPrompt(const Image& image)
{
    QPointer<GeneratePromptViewModel> self(this);
    if (!generatePrompt) {
        m_failure = OrnivelError::ResponseError();
        error = m_failure->errorDescription();
        return;
    }
    // If a second request takes number 2 before the first is answered, the first reply still
    // carries 1 and is dropped.
    const quint64 request = ++m_request;
    m_requesting = true;
    generatePrompt->execute(image, [self, request](PromptResult result) {
        // A cancelled or replaced request's reply is no longer anyone's.
        if (!self || self->m_request != request) return;
        self->m_requesting = false;
        if (result.isSuccess()) {
            self->prompt = result.value();
            return;
        }
        // Stored before error is published, because the listener reads failure() while handling
        // it.
        self->m_failure = result.error();
        self->error = result.error().errorDescription();
    });
}

void GeneratePromptViewModel::cancelPrompt()
{
    if (!m_requesting) return;
    m_requesting = false;
    // Moving the number on makes the pending reply fail the check in requestPrompt.
    ++m_request;
    if (cancelUploads) cancelUploads();
}

} // namespace ornivel
