/*
 * Stands in for face detection in tests: perform returns the answer fixed at construction and
 * records the bitmap and whether the scan ran on the main thread. Tests read the records back
 * afterwards through seen and scansOnMainThread, and one mutex guards both.
 */
#pragma once

#include "platform/dispatch/MainQueue.h"
#include "platform/vision/FaceRectangleDetector.h"

#include <mutex>

namespace ornivel::test {

// Answers every scan with a scripted result and keeps what it was shown; safe across threads.
class FakeFaceDetector final : public FaceRectangleDetector {
public:
    explicit FakeFaceDetector(Result<Observations> answer = Result<Observations>::success({}))
        : m_answer(std::move(answer))
    {
    }

    static std::shared_ptr<FakeFaceDetector> finding(Observations faces)
    {
        return std::make_shared<FakeFaceDetector>(Result<Observations>::success(std::move(faces)));
    }
    static std::shared_ptr<FakeFaceDetector> failing()
    {
        return std::make_shared<FakeFaceDetector>(
            Result<Observations>::failure(error(DetectionFailed, QStringLiteral("scripted failure"))));
    }

    Result<Observations> perform(const QImage& bitmap) const override
    {
        // perform is const in the interface, which is why the mutex and the records are mutable.
        std::lock_guard lock(m_mutex);
        m_seen.push_back(bitmap);
        if (MainQueue::isMainThread()) ++m_scansOnMainThread;
        return m_answer;
    }

    std::vector<QImage> seen() const
    {
        std::lock_guard lock(m_mutex);
        // Returns a copy made under the lock, so the caller can go through it while further scans
        // are being recorded.
        return m_seen;
    }
    int scansOnMainThread() const
    {
        std::lock_guard lock(m_mutex);
        return m_scansOnMainThread;
    }

private:
    Result<Observations> m_answer;
    mutable std::mutex m_mutex;
    mutable std::vector<QImage> m_seen;
    mutable int m_scansOnMainThread = 0;
};

} // namespace ornivel::test
