// The OpenCV side of face detection, built as a module the detector loads on first use.
#include "platform/vision/HaarCascade.h"

#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>

namespace {

// OpenCV reports trouble by throwing cv::Exception. Both methods catch it and hand back false with
// its text, so the caller only has to look at the result and the error string.
class OpenCvHaarCascade final : public ornivel::HaarCascade {
public:
    bool load(const std::string& path, std::string& error) override
    {
        try {
            if (m_classifier.load(path)) return true;
            error = "the cascade could not be read";
        } catch (const cv::Exception& e) {
            error = e.what();
        }
        return false;
    }

    bool detect(const Scan& scan, std::vector<Box>& found, std::string& error) override
    {
        try {
            // The matrix is a header over the caller's pixels, not a copy, so scan.grey must
            // outlive the call. The stride is the bytes from one row to the next, which may be
            // more than the width.
            const cv::Mat grey(scan.height, scan.width, CV_8UC1, const_cast<unsigned char*>(scan.grey), scan.stride);
            std::vector<cv::Rect> rects;
            m_classifier.detectMultiScale(grey, rects, scan.scaleFactor, scan.minNeighbours, 0,
                                          cv::Size(scan.minimumSide, scan.minimumSide));
            // The list is emptied only once detection has succeeded; when OpenCV throws, the
            // caller's boxes stay as they were.
            found.clear();
            found.reserve(rects.size());
            for (const cv::Rect& r : rects) found.push_back(Box{r.x, r.y, r.width, r.height});
            return true;
        } catch (const cv::Exception& e) {
            error = e.what();
            return false;
        }
    }

private:
    cv::CascadeClassifier m_classifier;
};

} // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by that name after loading.
// The caller owns the returned object.
extern "C" __attribute__((visibility("default"))) ornivel::HaarCascade* ornivel_make_haar_cascade()
{
    return new OpenCvHaarCascade;
}
