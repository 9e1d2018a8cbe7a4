#pragma once

namespace ornivel {

// Registers the help, legal, image-settings and format-picker sheets ("Help"), the photo-upload
// terms sheet ("Main"/"pgInfoViewController") and the feedback sheet ("Feedback"), each under its
// class name. Call once at start.
void registerHelpScreens();

} // namespace ornivel
