#pragma once

namespace ornivel {
class Button;

// Underlines the button's whole title in its normal title colour; a button without a title
// stays as it is.
void underlineTitle(Button* button);

} // namespace ornivel
