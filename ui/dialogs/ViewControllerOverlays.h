#pragma once

namespace ornivel {

class NsfwCapsuleView;
class ViewController;

// What a screen shows over itself for a moment: the blocking loader and the two capsule toasts.
// The loader calls take effect on a later turn of the main queue, so any thread may make them.

void showLoader(ViewController& self);
// Takes the loader away; input reaches the screen again even when there was no loader.
void hideLoader(ViewController& self);

// "Feedback Submitted!" with a green tick, 80 points below the top of the safe area.
NsfwCapsuleView* showFeedbackSubmittedToast(ViewController& self);
// The explicit-content capsule as it comes, 100 points above the bottom of the screen.
NsfwCapsuleView* showNsfwToast(ViewController& self);

} // namespace ornivel
