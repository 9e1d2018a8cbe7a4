#pragma once

namespace ornivel {

// Registers the prompt tools' screens under their storyboard identifiers.
void registerPromptScreens();

} // namespace ornivel
