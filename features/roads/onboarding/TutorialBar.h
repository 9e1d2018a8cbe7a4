#pragma once

#include <QString>

namespace ornivel {

class ViewController;

// The navigation bar of the tutorial screens: shown while one is on top, with a back control
// titled after the screen; hidden again when it goes.
namespace TutorialBar {

void show(ViewController& screen, const QString& title);
void hide(ViewController& screen);

} // namespace TutorialBar

} // namespace ornivel
