#include "platform/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ornivel::FreedMemory {

namespace {

#if defined(__GLIBC__)
// Set as the program loads, before its workers start. glibc raises the size from which a block
// gets a mapping of its own to that of each such block freed, so after one large picture every
// buffer below it (encoded files, archives, rows being scaled) is carved from the arena of the
// worker that asked, whose top malloc_trim cannot give back: each batch of pictures left the
// process a megabyte or so larger. A fixed size keeps such buffers mappings of their own, given
// back on free, and two arenas keep the changing workers from each holding free memory of its own.
const bool kLargeBlocksMappedApart = [] {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
    return true;
}();
#endif

} // namespace

void release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace ornivel::FreedMemory
