/*
 * Checks how asynchronous face detection moves between threads: the scan runs off the main thread,
 * and its result comes back on the main thread. A detector that blocks on a semaphore holds the
 * scan open, so each test can act before a result exists. The last test swaps in the real cascade
 * and lets several scans of one shared detector overlap.
 */
#include "platform/dispatch/MainQueue.h"
#include "platform/vision/HaarFaceRectangleDetector.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>

using namespace ornivel;

namespace {

// Reports one face after the test lets it go, and notes the thread it ran on.
class GatedDetector final : public FaceRectangleDetector {
public:
    Result<Observations> perform(const QImage&) const override
    {
        ranOnMainThread = MainQueue::isMainThread();
        // The semaphore starts with no permits, so the scan stops here until a test releases one;
        // each release frees one scan.
        gate.acquire();
        return Result<Observations>::success({FaceObservation{QRectF(0.25, 0.5, 0.25, 0.25)}});
    }

    mutable QSemaphore gate;
    // Starts as true, so the later check for false passes only if perform has run on another
    // thread.
    mutable std::atomic<bool> ranOnMainThread{true};
};

QImage someBitmap()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

} // namespace

TEST(FaceRectangleDetectorAsync, DetectsOffTheMainThreadAndReportsOnIt)
{
    auto detector = std::make_shared<GatedDetector>();
    QObject owner;
    int calls = 0;
    bool deliveredOnMainThread = false;
    std::optional<Result<FaceRectangleDetector::Observations>> delivered;

    FaceRectangleDetector::detect(detector, someBitmap(), &owner, [&](Result<FaceRectangleDetector::Observations> r) {
        ++calls;
        deliveredOnMainThread = MainQueue::isMainThread();
        delivered = std::move(r);
    });
    // Nothing is delivered while the detector works, so the caller went on at once.
    EXPECT_EQ(calls, 0);
    detector->gate.release();

    ASSERT_TRUE(ornivel::test::runUntil([&] { return calls > 0; }));
    EXPECT_FALSE(detector->ranOnMainThread);
    EXPECT_TRUE(deliveredOnMainThread);
    ASSERT_TRUE(delivered && delivered->isSuccess());
    EXPECT_EQ(delivered->value(), (FaceRectangleDetector::Observations{FaceObservation{QRectF(0.25, 0.5, 0.25, 0.25)}}));
    // Draining the loop gives a second delivery the chance to show up before the count is checked.
    ASSERT_TRUE(ornivel::test::runUntilIdle());
    EXPECT_EQ(calls, 1);
}

TEST(FaceRectangleDetectorAsync, ResultForADestroyedOwnerIsDropped)
{
    auto detector = std::make_shared<GatedDetector>();
    auto owner = std::make_unique<QObject>();
    bool called = false;
    FaceRectangleDetector::detect(detector, someBitmap(), owner.get(), [&](auto) { called = true; });

    // The owner must go while the gate is still shut; after the release the result could be on its
    // way before the owner is destroyed.
    owner.reset();
    detector->gate.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// One cascade serves every caller; scans that overlap must each still see the face.
TEST(FaceRectangleDetectorAsync, OverlappingScansOfOneDetectorEachFindTheFace)
{
    const QImage photo(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    ASSERT_FALSE(photo.isNull());
    auto detector = std::make_shared<HaarFaceRectangleDetector>();
    constexpr int scans = 6;
    std::vector<std::size_t> counts;
    for (int i = 0; i < scans; ++i) {
        FaceRectangleDetector::detect(detector, photo, nullptr, [&](Result<FaceRectangleDetector::Observations> r) {
            // A failed scan is counted as 0 faces, so it breaks the comparison below instead of
            // leaving the wait short of a result.
            counts.push_back(r.isSuccess() ? r.value().size() : 0);
        });
    }
    ASSERT_TRUE(ornivel::test::runUntil([&] { return counts.size() == scans; }, 30000));
    EXPECT_EQ(counts, std::vector<std::size_t>(scans, 1));
}
