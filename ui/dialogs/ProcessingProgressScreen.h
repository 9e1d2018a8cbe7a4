#pragma once

namespace ornivel {

// Marks the processing-progress screen, which the results subsystem owns, so that the shared
// presentation helpers can recognise it without depending on that subsystem: a dialog never
// stands over it.
class ProcessingProgressScreen {
public:
    virtual ~ProcessingProgressScreen() = default;
};

} // namespace ornivel
