#include "platform/core/PictureMemory.h"

#include <limits>

#include <sys/mman.h>

namespace ornivel {

struct PictureMemory::Mapping {
    void* start = MAP_FAILED;
    size_t size = 0;

    explicit Mapping(size_t bytes)
    {
        start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED) return;
        size = bytes;
        // Large pages make the first pass over a picture cost far fewer faults.
        ::madvise(start, size, MADV_HUGEPAGE);
    }
    ~Mapping()
    {
        if (start != MAP_FAILED) ::munmap(start, size);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
};

PictureMemory::PictureMemory() = default;
PictureMemory::~PictureMemory() = default;

QImage PictureMemory::image(const QSize& size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || format == QImage::Format_Invalid || depth <= 0) return {};
    // Rows aligned as QImage aligns its own.
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) >> 5) << 2;
    if (bytesPerLine <= 0 || bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height()) return {};
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());

    std::shared_ptr<Mapping> mapping;
    {
        std::lock_guard lock(m_mutex);
        // The pages are reused only while this memory alone holds them: no picture over them is
        // left, and none can appear but through here.
        if (!m_mapping || m_mapping.use_count() > 1 || m_mapping->size < bytes) {
            m_mapping.reset();
            auto fresh = std::make_shared<Mapping>(bytes);
            if (fresh->start == MAP_FAILED) return {};
            m_mapping = std::move(fresh);
        }
        mapping = m_mapping;
    }
    // Each picture holds the mapping until it is gone, wherever its copies went.
    auto* held = new std::shared_ptr<Mapping>(std::move(mapping));
    QImage picture(static_cast<uchar*>((*held)->start), size.width(), size.height(), bytesPerLine, format,
                   [](void* info) { delete static_cast<std::shared_ptr<Mapping>*>(info); }, held);
    if (picture.isNull()) delete held; // a picture QImage refused never calls its clean-up
    return picture;
}

} // namespace ornivel
