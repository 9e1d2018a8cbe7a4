#pragma once

#include <QString>

namespace ornivel {

class OrnivelUncropAspectRatio;

// What the outpaint panel passes to its screen.
class AspectRatioSelectionViewControllerDelegate {
public:
    virtual ~AspectRatioSelectionViewControllerDelegate() = default;
    virtual void aspectRatioSelectionDidTapPrompt() = 0;
    // A letter typed on the prompt box: the prompt sheet opens with it.
    virtual void aspectRatioSelectionDidTypeOnPrompt(const QString& typed) = 0;
    virtual void aspectRatioSelectionDidTapAdvanceSettings() = 0;
    virtual void aspectRatioSelectionDidGenerate(const QString& prompt) = 0;
    // The panel's ratio choice: the screen reshapes its uncrop canvas with it.
    virtual void aspectRatioSelectionDidSelect(const OrnivelUncropAspectRatio& ratio) = 0;
};

} // namespace ornivel
