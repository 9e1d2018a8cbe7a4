/*
 * Keeps one message bar on show and hands over to the newest message. show puts the message in the
 * waiting slot, then either shows it directly or fades out the present bar, whose end calls
 * showWaiting. The state is shared and the callbacks hold it weakly, so a callback that arrives
 * after the owner is gone does nothing.
 */
#include "ui/dialogs/ActiveMessageBar.h"

#include "platform/kit/controllers/ViewController.h"

#include <optional>
#include <utility>

namespace ornivel {

struct ActiveMessageBar::State {
    struct Message {
        std::weak_ptr<ViewController> screen;
        MessageBarViewController::Configuration configuration;
        double duration = 0;
    };
    std::shared_ptr<MessageBarViewController> active;
    // One slot, not a queue: with A fading out, asking for B and then C shows C, and B is dropped.
    std::optional<Message> waiting;
    bool replacing = false;
};

ActiveMessageBar::ActiveMessageBar() : m_state(std::make_shared<State>()) {}

ActiveMessageBar::~ActiveMessageBar() = default;

MessageBarViewController* ActiveMessageBar::current() const { return m_state->active.get(); }

void ActiveMessageBar::show(ViewController& on, const MessageBarViewController::Configuration& configuration, double duration)
{
    // Stored before the checks, since each path below reads it from here. The screen is held
    // weakly and has to be owned by a shared_ptr, or the pointer is empty and showWaiting drops
    // the message.
    m_state->waiting = State::Message{on.weak_from_this(), configuration, duration};
    if (m_state->replacing) return; // the bar fading out hands over to the latest message
    const std::shared_ptr<MessageBarViewController> showing = m_state->active;
    if (!showing || !showing->selfContainingView) {
        showWaiting(m_state);
        return;
    }
    m_state->replacing = true;
    const std::weak_ptr<State> weak = m_state;
    showing->dismissAnimated([weak] {
        const auto state = weak.lock();
        if (!state) return;
        // Both are reset before the next bar is tried, so if its screen has gone the following
        // show starts afresh.
        state->replacing = false;
        state->active.reset();
        showWaiting(state);
    });
}

void ActiveMessageBar::showWaiting(const std::shared_ptr<State>& state)
{
    if (!state->waiting) return;
    // Empties the slot first, so a message is used once even when its screen no longer exists.
    const auto message = std::exchange(state->waiting, std::nullopt);
    const auto screen = message->screen.lock();
    if (!screen) return;
    // A bar that was replaced still runs out its own time later: then it must not clear its successor.
    auto self = std::make_shared<std::weak_ptr<MessageBarViewController>>();
    const std::weak_ptr<State> weak = state;
    // The callback needs the bar that this call is still creating, so it reads it through self,
    // filled in afterwards. If A has been replaced by B, A's late end finds B active, sees no
    // match and leaves B alone.
    auto bar = MessageBarViewController::show(*screen, message->configuration, message->duration, [weak, self] {
        const auto owner = weak.lock();
        if (owner && owner->active && owner->active == self->lock()) owner->active.reset();
    });
    *self = bar;
    state->active = std::move(bar);
}

} // namespace ornivel
