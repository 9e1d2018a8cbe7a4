#pragma once

namespace ornivel::FreedMemory {

// Hands memory the program has freed back to the system. The allocator keeps what worker threads
// freed for their next use, so after a large piece of work (a batch of pictures decoded on several
// threads) the process would go on holding it. Costs a walk over the free lists; call it when such
// work ends, not often.
void release();

} // namespace ornivel::FreedMemory
