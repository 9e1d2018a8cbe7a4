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
        error = OrnivelError::ResponseError().errorDescription();
        return;
    }
    generatePrompt->execute(image, [self](PromptResult result) {
        if (!self) return;
        if (result.isSuccess()) self->prompt = result.value();
        else self->error = result.error().errorDescription();
    });
}

} // namespace ornivel
