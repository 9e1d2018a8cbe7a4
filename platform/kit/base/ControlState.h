#pragma once

namespace ornivel {

// The states a control keeps a title, image or colour for; a state without its own value uses
// the normal one.
enum class ControlState { Normal, Highlighted, Selected, Disabled };

} // namespace ornivel
