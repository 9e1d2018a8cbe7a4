// Loaded into a program run under callgrind (LD_PRELOAD), which runs it some fifty times slower
// than it runs alone: the program's steady clocks run slower by the same factor, so that work it
// puts off by time (behind the first paint, or a fallback some hundreds of milliseconds on) falls
// where it falls in a real start, before or after the first frame, instead of all of it coming due
// at once. Wall-clock time (CLOCK_REALTIME) is left as it is.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct SlowClock {
    long long factor = 1;
    long long start[8] = {};
};

long long nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

int realTime(clockid_t clock, timespec* time) { return static_cast<int>(syscall(SYS_clock_gettime, clock, time)); }

bool slowed(clockid_t clock)
{
    return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW || clock == CLOCK_MONOTONIC_COARSE || clock == CLOCK_BOOTTIME;
}

// Read before the program's own code runs, so every thread sees one start and one factor.
const SlowClock& slowClock()
{
    static const SlowClock clock = [] {
        SlowClock made;
        if (const char* factor = std::getenv("SLOW_CLOCK_FACTOR")) made.factor = std::max(1LL, std::atoll(factor));
        for (clockid_t id : {CLOCK_MONOTONIC, CLOCK_MONOTONIC_RAW, CLOCK_MONOTONIC_COARSE, CLOCK_BOOTTIME}) {
            timespec now{};
            realTime(id, &now);
            made.start[id] = nanoseconds(now);
        }
        return made;
    }();
    return clock;
}

[[gnu::constructor]] void readAtLoad() { slowClock(); }

} // namespace

extern "C" int clock_gettime(clockid_t clock, timespec* time) noexcept
{
    const int result = realTime(clock, time);
    if (result != 0 || !slowed(clock)) return result;
    const SlowClock& slow = slowClock();
    const long long start = slow.start[clock];
    const long long now = start + (nanoseconds(*time) - start) / slow.factor;
    time->tv_sec = now / 1'000'000'000LL;
    time->tv_nsec = now % 1'000'000'000LL;
    return 0;
}
