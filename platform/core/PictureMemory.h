#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <mutex>

namespace ornivel {

// Memory for large decoded pictures that the program maps from the system itself and gives back
// whole, instead of taking it from the allocator. A picture-sized block freed to glibc's
// allocator stays in the arena of the thread that used it (malloc_trim does not reach the top of
// a worker thread's arena), so pictures decoded on changing threads each leave one behind.
//
// One memory serves its pictures one at a time: a picture asked for once the one before is gone
// reuses its pages, so a run of pictures faults its pages in once. The pages go back to the
// system when the memory and the last picture over it are gone. Any thread may ask.
class PictureMemory {
public:
    PictureMemory();
    ~PictureMemory();
    PictureMemory(const PictureMemory&) = delete;
    PictureMemory& operator=(const PictureMemory&) = delete;

    // A picture of that size and format over this memory, its pixels not yet set; over memory of
    // its own while an earlier picture still holds this one. Null when the format has no fixed
    // depth or the memory cannot be mapped.
    QImage image(const QSize& size, QImage::Format format);

private:
    struct Mapping;
    std::mutex m_mutex;
    std::shared_ptr<Mapping> m_mapping;
};

} // namespace ornivel
