#pragma once

#include <QtGlobal>

namespace ornivel {

// The changes of earlier runs that a start could not make: those the database refused, and the
// journals that could not be read, whose changes cannot be counted.
struct EarlierChangesNotMade {
    qsizetype counted = 0;
    qsizetype unreadJournals = 0;
    bool any() const { return counted > 0 || unreadJournals > 0; }
};

} // namespace ornivel
