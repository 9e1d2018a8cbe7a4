#pragma once

#include "features/blocks/jobs/TextToImageDetail.h"

#include <QString>

namespace ornivel {

// The host of the text-to-image edit sheet. The sheet sends a copy of its job; after a
// generate-more tap or a chip tap the host hears editSheetDidClose first, then the request.
class EditPromptDelegate {
public:
    virtual ~EditPromptDelegate() = default;
    virtual void generateMore(const TextToImageDetail& job) = 0;
    virtual void editedPromptDidChange(const QString& text) = 0;
    virtual void editSheetDidClose(const TextToImageDetail& job) = 0;
    virtual void showStylePicker() = 0;
    virtual void showModelPicker() = 0;
};

} // namespace ornivel
