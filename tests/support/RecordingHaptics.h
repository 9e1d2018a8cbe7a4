/*
 * Stands in for a device's haptics in tests: impacts and notifications are kept in call order,
 * selection changes only counted, and nothing here resets them between checks.
 */
#pragma once

#include "platform/kit/services/Haptics.h"

#include <QList>

namespace ornivel::test {

// Counts the feedback a screen asked for.
class RecordingHaptics : public Haptics {
public:
    void impactOccurred(Impact impact) override { impacts << impact; }
    void notificationOccurred(Notification notification) override { notifications << notification; }
    void selectionChanged() override { ++selections; }

    QList<Impact> impacts;
    QList<Notification> notifications;
    int selections = 0;
};

} // namespace ornivel::test
