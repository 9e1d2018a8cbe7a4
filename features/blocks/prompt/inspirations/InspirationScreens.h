#pragma once

namespace ornivel {

// Registers the inspiration sheet in storyboard "Main" as "InspirationViewController".
void registerInspirationScreens();

} // namespace ornivel
