#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace ornivel::bench {

// For figures timed in turn with their reference in one run, where a loaded machine moves a
// wall time from one run to the next: the milliseconds one piece of work takes, and medians.
inline double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The same in the CPU time of the calling thread, for work done on it alone (painting, reading):
// the time the thread waits for a core on a loaded machine is left out, which a wall time counts.
inline double cpuMillisecondsOf(const std::function<void()>& work)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace ornivel::bench
