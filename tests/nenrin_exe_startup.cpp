// Prints how long nenrin.exe takes to start: from CreateProcessW until its main window is on
// screen and the program waits for its user (WaitForInputIdle); and to end after WM_CLOSE. One run first
// warms the caches and is not counted; the argument gives the runs counted (10 by default).

#include "support/win32program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median and range of the times, sorted.
void printFigures(const char *what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf("nenrin.exe %s over %zu runs: median %.1f ms, range %.1f to %.1f ms\n", what, n, median,
        times.front(), times.back());
}

struct Run {
    double startMs = -1; // until the window was up and idle
    double endMs = -1; // from WM_CLOSE until the process ended
};

// One start and close; negative times when the program did not start or end well.
Run startOnce(const ProgramCopy &copy)
{
    const Clock::time_point start = Clock::now();
    RunningProgram program(copy);
    if (!program.started() || !program.waitUntilIdle())
        return {};
    HWND main = program.waitForForm(u"FormMain");
    if (!main)
        return {};
    Run run;
    run.startMs = millisecondsSince(start);
    const Clock::time_point close = Clock::now();
    PostMessageW(main, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    if (program.waitForExit(exitCode) && exitCode == 0)
        run.endMs = millisecondsSince(close);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    ProgramCopy copy;
    if (startOnce(copy).endMs < 0) {
        std::fprintf(stderr, "nenrin.exe did not start and end well\n");
        return 1;
    }
    std::vector<double> starts, ends;
    for (int i = 0; i < runs; ++i) {
        const Run run = startOnce(copy);
        if (run.endMs < 0) {
            std::fprintf(stderr, "run %d: nenrin.exe did not start and end well\n", i + 1);
            return 1;
        }
        starts.push_back(run.startMs);
        ends.push_back(run.endMs);
        std::printf("run %d: up in %.1f ms, ended in %.1f ms\n", i + 1, run.startMs, run.endMs);
    }
    printFigures("start-up", starts);
    printFigures("end after WM_CLOSE", ends);
    return 0;
}
