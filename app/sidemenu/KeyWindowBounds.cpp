#include "app/sidemenu/KeyWindowBounds.h"

#include "platform/kit/Window.h"

namespace ornivel {

QRect keyWindowBounds()
{
    const Window* window = Window::keyWindow();
    return window ? window->rect() : QRect();
}

} // namespace ornivel
