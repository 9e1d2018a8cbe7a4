/*
 * Asks for the key window afresh on each call, so callers shouldn't cache it.
 */
#include "app/sidemenu/KeyWindowBounds.h"

#include "platform/kit/controllers/Window.h"

namespace ornivel {

QRect keyWindowBounds()
{
    const Window* window = Window::keyWindow();
    return window ? window->rect() : QRect();
}

} // namespace ornivel
