#pragma once

#include "platform/dispatch/Scheduler.h"

#include <functional>

class QObject;

namespace ornivel {

class ScrollModel;

// Whether the user is editing the crop: a grid drag, a finger down, a turn of the dial, or the
// picture zooming, dragged or gliding on. An edit that ends leaves a re-fit due a while later;
// one that begins again first calls it off.
class CropEditingSession {
public:
    struct Reactions {
        std::function<void()> began;
        std::function<void()> ended;
        std::function<void()> refit;
    };
    // context: what the re-fit lives with; refitDelay in seconds.
    CropEditingSession(const ScrollModel& scroll, QObject* context, double refitDelay, Reactions reactions);

    bool isEditing() const { return m_isEditing; }
    bool isTouchesBegan() const { return m_touchesBegan; }
    bool isCroping() const { return m_croping; }
    bool isRotating() const { return m_rotating; }
    bool hasPendingRefit() const { return m_timer != 0; }
    void setTouchesBegan(bool began) { m_touchesBegan = began; }
    void setCroping(bool croping) { m_croping = croping; }
    void setRotating(bool rotating) { m_rotating = rotating; }

    void update();
    // Editing ends with no re-fit due.
    void endWithoutRefit();
    void cancelRefit();

private:
    bool isActive() const;

    const ScrollModel& m_scroll;
    QObject* m_context;
    double m_refitDelay;
    Reactions m_reactions;
    Scheduler::TaskId m_timer = 0;
    bool m_isEditing = false;
    bool m_touchesBegan = false;
    bool m_croping = false;
    bool m_rotating = false;
};

} // namespace ornivel
