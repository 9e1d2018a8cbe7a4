#include "platform/vision/HaarFaceRectangleDetector.h"

#include <QFileInfo>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <mutex>

namespace ornivel {

namespace {
constexpr double kScaleFactor = 1.1;
// Fewer neighbours let clothing and upscaling artefacts through as extra faces, which callers
// that insist on exactly one face would turn into a wrong "multiple faces" answer.
constexpr int kMinNeighbours = 5;
} // namespace

// A loaded classifier keeps scratch state while it scans, so scans of one detector take turns.
struct HaarFaceRectangleDetector::Cascade {
    std::mutex mutex;
    cv::CascadeClassifier classifier;
    bool loaded = false;
};

QString HaarFaceRectangleDetector::defaultCascadePath()
{
    const QString configured = qEnvironmentVariable("ORNIVEL_FACE_CASCADE");
    if (!configured.isEmpty()) return configured;
    // The "alt2" frontal-face cascade rather than the "default" one: on portraits the default
    // cascade also reports shoulders and insignia as faces, which turns a one-face picture into
    // a "multiple faces" answer; alt2 finds the same faces without those.
    return QStringLiteral("/usr/share/opencv4/haarcascades/haarcascade_frontalface_alt2.xml");
}

HaarFaceRectangleDetector::HaarFaceRectangleDetector(QString cascadePath)
    : m_cascadePath(std::move(cascadePath))
    , m_cascade(std::make_unique<Cascade>())
{
}

HaarFaceRectangleDetector::~HaarFaceRectangleDetector() = default;

Result<FaceRectangleDetector::Observations> HaarFaceRectangleDetector::perform(const QImage& bitmap) const
{
    using R = Result<Observations>;
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0) {
        return R::failure(error(InvalidImage, QStringLiteral("the image has no pixels")));
    }

    // Grey levels at scanning size; Qt does the colour conversion, OpenCV only reads the bytes.
    QImage grey = bitmap.convertToFormat(QImage::Format_Grayscale8);
    const cv::Mat wrapped(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()),
                          static_cast<size_t>(grey.bytesPerLine()));
    cv::Mat scan = wrapped;
    const int longer = std::max(grey.width(), grey.height());
    if (longer > maximumScanSide) {
        const double factor = double(maximumScanSide) / longer;
        const cv::Size target(std::max(1, int(grey.width() * factor + 0.5)), std::max(1, int(grey.height() * factor + 0.5)));
        cv::resize(wrapped, scan, target, 0, 0, cv::INTER_AREA);
    }

    std::vector<cv::Rect> found;
    try {
        std::lock_guard lock(m_cascade->mutex);
        if (!m_cascade->loaded) {
            if (!QFileInfo(m_cascadePath).isFile()) {
                return R::failure(error(DetectorUnavailable,
                                        QStringLiteral("face cascade not found at %1").arg(m_cascadePath)));
            }
            if (!m_cascade->classifier.load(m_cascadePath.toStdString())) {
                return R::failure(error(DetectorUnavailable,
                                        QStringLiteral("face cascade at %1 could not be read").arg(m_cascadePath)));
            }
            m_cascade->loaded = true;
        }
        m_cascade->classifier.detectMultiScale(scan, found, kScaleFactor, kMinNeighbours);
    } catch (const cv::Exception& e) {
        return R::failure(error(DetectionFailed, QString::fromStdString(e.what())));
    }

    Observations observations;
    observations.reserve(found.size());
    const QSizeF scanSize(scan.cols, scan.rows);
    for (const cv::Rect& r : found) {
        observations.push_back(FaceObservation::fromImageRect(QRectF(r.x, r.y, r.width, r.height), scanSize));
    }
    return R::success(std::move(observations));
}

} // namespace ornivel
