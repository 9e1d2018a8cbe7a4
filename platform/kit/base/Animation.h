#pragma once

#include "platform/kit/base/AnimationCurve.h"

#include <QObject>
#include <QtGlobal>

#include <functional>

namespace ornivel {

// View animations on the scheduler of platform/dispatch, so that tests drive them with the
// manual clock. With animations switched off (tests), an animation without delay applies its end
// state and completes at once, inside the call; a delay still waits on the scheduler. Completions
// run in the order the animations end.
class Animation {
public:
    using Id = quint64;
    // Receives the eased progress, 0 when the animation starts and 1 last.
    using Step = std::function<void(double progress)>;
    using Completion = std::function<void(bool finished)>;

    static constexpr double kFrameInterval = 1.0 / 60.0;

    // The changes are applied when the animation starts (after the delay); the completion runs
    // when the duration has passed, with finished = false when the animation was cancelled.
    static Id animate(double duration, std::function<void()> changes, Completion completion = {});
    static Id animate(double duration, double delay, AnimationCurve curve, std::function<void()> changes,
                      Completion completion = {}, QObject* context = nullptr);

    // A frame-driven animation: step runs on every frame with the eased progress.
    static Id run(double duration, double delay, AnimationCurve curve, Step step, Completion completion = {},
                  QObject* context = nullptr);

    // Stops an animation where it is; its completion runs with finished = false.
    static void cancel(Id id);
    // Jumps to the end state; its completion runs with finished = true.
    static void finish(Id id);
    static bool isRunning(Id id);

    static bool areEnabled();
    static void setEnabled(bool enabled);
};

} // namespace ornivel
