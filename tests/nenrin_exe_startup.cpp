// Prints how long nenrin.exe takes to start: from CreateProcessW until its main window is on
// screen and the program waits for its user (WaitForInputIdle). One run first warms the caches
// and is not counted; the argument gives the runs counted (10 by default).

#include "support/win32program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One start and close; the milliseconds until the window was up, or a negative number.
double startOnce(const ProgramCopy &copy)
{
    const Clock::time_point start = Clock::now();
    RunningProgram program(copy);
    if (!program.started() || !program.waitUntilIdle())
        return -1;
    HWND main = program.waitForForm(u"FormMain");
    if (!main)
        return -1;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    return program.waitForExit(exitCode) && exitCode == 0 ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    ProgramCopy copy;
    if (startOnce(copy) < 0) {
        std::fprintf(stderr, "nenrin.exe did not start and end well\n");
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = startOnce(copy);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: nenrin.exe did not start and end well\n", run + 1);
            return 1;
        }
        times.push_back(ms);
        std::printf("run %d: %.1f ms\n", run + 1, ms);
    }
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("nenrin.exe start-up over %zu runs: median %.1f ms, range %.1f to %.1f ms\n", n, median,
        times.front(), times.back());
    return 0;
}
