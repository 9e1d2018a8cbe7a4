#pragma once

namespace ornivel {

// The life of a gesture. Discrete gestures (tap, swipe) go from Possible straight to Ended or
// Failed; continuous ones (long press, pan, pinch, rotation) go Began, Changed..., then Ended or
// Cancelled. Every recognizer returns to Possible once its input sequence is over.
enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

} // namespace ornivel
