#pragma once

namespace ornivel {

// Every subsystem with screens registers its storyboards here, before the first screen is made.
// The program and the whole-app tests call the same list, so that both build the same app.
void registerAppScreens();

} // namespace ornivel
