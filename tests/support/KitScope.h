#pragma once

#include "platform/dispatch/ManualClockScope.h"
#include "tests/support/EventLoop.h"

#include <functional>
#include <memory>

namespace ornivel {
class ViewController;
class Window;
} // namespace ornivel

namespace ornivel::test {

// What a kit test runs in: a manual clock, animations off (or on, driven by that clock), and a
// phone-sized window that goes away with the scope.
class KitScope {
public:
    explicit KitScope(bool animations = false);
    ~KitScope();
    KitScope(const KitScope&) = delete;
    KitScope& operator=(const KitScope&) = delete;

    Window& window() { return *m_window; }
    ManualScheduler& clock() { return m_clock.clock(); }
    // Moves the manual clock on, running what falls due.
    void advance(double seconds) { m_clock.clock().advance(seconds); }
    // Runs the event loop, the clock moving on a twentieth of a second a turn (animations play
    // out), until the condition holds or the time-out passes; returns the condition.
    bool settle(const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        return runUntil([&] {
            advance(0.05);
            return condition();
        }, timeoutMs);
    }

    // Runs the event loop over this much of the clock, a twentieth of a second a turn, what each
    // turn posted delivered before the next: "nothing more happens" checked in the app's time.
    void pass(double seconds)
    {
        for (double passed = 0; passed < seconds; passed += 0.05) {
            advance(0.05);
            runPending();
        }
    }

    // Makes the controller the window's root and shows the window.
    void show(std::shared_ptr<ViewController> root);
    // Makes the window the active one: keys reach the focused control only then.
    void activate();

private:
    ManualClockScope m_clock;
    bool m_animationsBefore;
    std::unique_ptr<Window> m_window;
};

} // namespace ornivel::test
