#pragma once

#include <QPointF>

namespace ornivel {

class GestureRecognizer;

// Lets an owner steer a recognizer; every call is optional and the defaults are the usual ones.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;

    // Asked when the recognizer is about to leave Possible; false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    // Asked when an input sequence starts at this point (view coordinates); false leaves the
    // recognizer out of that sequence.
    virtual bool gestureRecognizerShouldReceive(GestureRecognizer&, const QPointF&) { return true; }
    // Whether the two may be recognised together; either side saying yes is enough.
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) { return false; }
};

} // namespace ornivel
