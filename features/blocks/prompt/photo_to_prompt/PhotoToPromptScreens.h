#pragma once

namespace ornivel {

// Registers the prompt generator in storyboard "Main" as "GeneratePromptViewController".
void registerPhotoToPromptScreens();

} // namespace ornivel
