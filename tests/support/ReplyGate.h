#pragma once

#include "tools/standin/StandinRecord.h"

#include <QString>

#include <condition_variable>
#include <mutex>

namespace ornivel::test {

// Holds the stand-in's replies on one path until it is opened, whatever the time: the request
// stays under way on a fast machine and a slow one alike. Set as the server's record listener
// (`server.setRecordListener([gate](const standin::Record& r) { gate->pass(r); })`); the
// listener's calls never overlap, so the replies of the requests after a held one wait as well.
class ReplyGate {
public:
    void hold(const QString& path)
    {
        std::lock_guard lock(m_mutex);
        m_path = path;
        m_open = false;
    }
    void open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    // On the stand-in's thread, after the request is recorded and before it is answered.
    void pass(const standin::Record& record)
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [&] { return m_open || record.path != m_path; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    QString m_path;
    bool m_open = true;
};

} // namespace ornivel::test
