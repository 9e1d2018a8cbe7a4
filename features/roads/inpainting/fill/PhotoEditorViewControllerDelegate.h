#pragma once

#include "features/roads/inpainting/fill/GenerativeFillType.h"
#include "features/roads/inpainting/mask/ZqvLinePenMode.h"

#include <QString>

namespace ornivel {

// Every choice of the generative-fill panel, handed at once to the fill screen.
class PhotoEditorViewControllerDelegate {
public:
    virtual ~PhotoEditorViewControllerDelegate() = default;
    virtual void didTapPrompt() = 0;
    // A letter typed on the prompt box: the prompt sheet opens with it.
    virtual void didTypeOnPrompt(const QString& typed) = 0;
    virtual void didTapAdvancedSettings() = 0;
    virtual void didTapGenerate(const QString& prompt) = 0;
    virtual void didSelectFillType(GenerativeFillType type) = 0;
    virtual void didSelectPenMode(ZqvLinePenMode mode) = 0;
};

} // namespace ornivel
