#pragma once

namespace ornivel {

// "Result"/"ResultBaseViewController": the text-to-image result screen.
void registerTTIResultScreens();

} // namespace ornivel
