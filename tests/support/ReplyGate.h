#pragma once

#include "tools/standin/StandinRecord.h"
#include "tools/standin/StandinReply.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace ornivel::test {

// Holds the stand-in's replies until the test opens the gate, whatever the time: the request stays
// under way, and a reply lands after another, on a fast machine and a slow one alike. Shut until
// opened; shut() and hold() shut it again. A gate that goes opens, so a test that stops early leaves nothing
// held. Declare it after the server it serves.
//
// Two ways to hold:
// - held(reply): that scripted reply waits, and the server answers other requests meanwhile, so
//   replies land in the order the test opens their gates.
// - hold(path) and the server's record listener
//   (`server.setRecordListener([gate](const standin::Record& r) { gate->pass(r); })`): every reply
//   on the path waits, defaults too; the listener's calls never overlap, so the replies of the
//   requests after a held one wait as well.
class ReplyGate {
public:
    ReplyGate() = default;
    ReplyGate(const ReplyGate&) = delete;
    ReplyGate& operator=(const ReplyGate&) = delete;
    ~ReplyGate() { open(); }

    standin::Reply held(standin::Reply reply) const
    {
        reply.released = [state = m_state] {
            std::lock_guard lock(state->mutex);
            return state->open;
        };
        return reply;
    }
    void hold(const QString& path)
    {
        std::lock_guard lock(m_state->mutex);
        m_state->path = path;
        m_state->open = false;
    }
    void shut()
    {
        std::lock_guard lock(m_state->mutex);
        m_state->open = false;
    }
    void open()
    {
        {
            std::lock_guard lock(m_state->mutex);
            m_state->open = true;
        }
        m_state->opened.notify_all();
    }
    // On the stand-in's thread, after the request is recorded and before it is answered.
    void pass(const standin::Record& record)
    {
        std::unique_lock lock(m_state->mutex);
        m_state->opened.wait(lock, [&] { return m_state->open || record.path != m_state->path; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        QString path;
        bool open = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace ornivel::test
