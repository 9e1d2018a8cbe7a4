#pragma once

namespace ornivel {

// Registers the "FaceFix" storyboard: the face-fix progress dialog and the no-face popup.
void registerFaceFixScreens();

} // namespace ornivel
