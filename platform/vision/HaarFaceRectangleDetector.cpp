#include "platform/vision/HaarFaceRectangleDetector.h"

#include "platform/core/ModuleLibrary.h"
#include "platform/core/ScaledImageRead.h"
#include "platform/vision/HaarCascade.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace ornivel {

namespace {
constexpr double kScaleFactor = 1.1;
// Fewer neighbours let clothing and upscaling artefacts through as extra faces, which callers
// that insist on exactly one face would turn into a wrong "multiple faces" answer.
constexpr int kMinNeighbours = 5;

// The OpenCV module, loaded once for the process on the first detection.
HaarCascade::Factory cascadeFactory(QString* error)
{
    static std::once_flag once;
    static HaarCascade::Factory factory = nullptr;
    static QString failure;
    std::call_once(once, [] {
        factory = reinterpret_cast<HaarCascade::Factory>(ModuleLibrary::resolve(
            QString::fromLatin1(HaarCascade::moduleName), HaarCascade::factorySymbol,
            {QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, &failure));
    });
    if (!factory && error) *error = failure;
    return factory;
}

// The bitmap brought down to the scanning size, then turned grey: grey conversion of a full-size
// photograph costs far more than the detection itself.
QImage scanCopy(const QImage& bitmap)
{
    const int longer = std::max(bitmap.width(), bitmap.height());
    QImage reduced = bitmap;
    if (longer > HaarFaceRectangleDetector::maximumScanSide) {
        const double factor = double(HaarFaceRectangleDetector::maximumScanSide) / longer;
        const QSize target(std::max(1, int(std::lround(bitmap.width() * factor))),
                           std::max(1, int(std::lround(bitmap.height() * factor))));
        reduced = ScaledImageRead::scaled(bitmap, target);
    }
    return reduced.convertToFormat(QImage::Format_Grayscale8);
}
} // namespace

// A loaded classifier keeps scratch state while it scans, so scans of one detector take turns.
struct HaarFaceRectangleDetector::Cascade {
    std::mutex mutex;
    std::unique_ptr<HaarCascade> classifier;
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

int HaarFaceRectangleDetector::minimumFaceSide(const QSize& scanSize)
{
    return int(std::lround(std::max(scanSize.width(), scanSize.height()) * minimumFaceFraction));
}

bool HaarFaceRectangleDetector::isAvailable()
{
    return cascadeFactory(nullptr) != nullptr;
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

    std::vector<HaarCascade::Box> found;
    QSize scanSize;
    {
        std::lock_guard lock(m_cascade->mutex);
        if (!m_cascade->classifier) {
            QString unavailable;
            const HaarCascade::Factory factory = cascadeFactory(&unavailable);
            if (!factory) return R::failure(error(DetectorUnavailable, QStringLiteral("no face detector: %1").arg(unavailable)));
            if (!QFileInfo(m_cascadePath).isFile()) {
                return R::failure(error(DetectorUnavailable,
                                        QStringLiteral("face cascade not found at %1").arg(m_cascadePath)));
            }
            std::unique_ptr<HaarCascade> classifier(factory());
            std::string why;
            if (!classifier || !classifier->load(m_cascadePath.toStdString(), why)) {
                return R::failure(error(DetectorUnavailable, QStringLiteral("face cascade at %1 could not be read: %2")
                                                                 .arg(m_cascadePath, QString::fromStdString(why))));
            }
            m_cascade->classifier = std::move(classifier);
        }

        const QImage grey = scanCopy(bitmap);
        if (grey.isNull()) return R::failure(error(DetectionFailed, QStringLiteral("the image could not be reduced")));
        scanSize = grey.size();
        HaarCascade::Scan scan;
        scan.grey = grey.constBits();
        scan.width = grey.width();
        scan.height = grey.height();
        scan.stride = std::size_t(grey.bytesPerLine());
        scan.scaleFactor = kScaleFactor;
        scan.minNeighbours = kMinNeighbours;
        scan.minimumSide = minimumFaceSide(scanSize);
        std::string why;
        if (!m_cascade->classifier->detect(scan, found, why))
            return R::failure(error(DetectionFailed, QString::fromStdString(why)));
    }

    Observations observations;
    observations.reserve(found.size());
    for (const HaarCascade::Box& r : found) {
        observations.push_back(FaceObservation::fromImageRect(QRectF(r.x, r.y, r.width, r.height), QSizeF(scanSize)));
    }
    return R::success(std::move(observations));
}

} // namespace ornivel
