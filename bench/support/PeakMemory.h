#pragma once

#include "tests/support/ProcessMemory.h"

#include <benchmark/benchmark.h>

namespace ornivel::bench {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline qint64 statusKiB(const char* field) { return test::processStatusKiB(field); }

// Resets the kernel's high-water mark to the memory in use now; gives that.
inline qint64 resetPeak() { return test::resetProcessPeakKiB(); }

// What runs used, summed over them, in KiB above the memory in use when each started: peak, the
// most in use at once (the kernel's high-water mark, reset by resetPeak()); held, what is still
// in use once it ended.
struct RunMemory {
    qint64 peakKiB = 0, heldKiB = 0;

    void end(qint64 startKiB)
    {
        peakKiB += statusKiB("VmHWM:") - startKiB;
        heldKiB += statusKiB("VmRSS:") - startKiB;
    }
};

// A counter in MiB a run, from KiB summed over the runs.
inline benchmark::Counter mebibytesPerRun(qint64 kib)
{
    return benchmark::Counter(double(kib) / 1024, benchmark::Counter::kAvgIterations);
}

} // namespace ornivel::bench
