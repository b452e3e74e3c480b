#include "processsignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the signal handler to the event loop: read end, write end.
int s_pipe[2] = {-1, -1};

void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a signal that has not been seen yet: nothing is lost.
    [[maybe_unused]] const ssize_t written = write(s_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

TEndSignalPipe::TEndSignalPipe()
{
    if (pipe2(s_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    m_read = s_pipe[0];
    struct sigaction action { };
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // Calls that a signal interrupts go on, so that no write is cut short by one.
    action.sa_flags = SA_RESTART;
    for (const int signal : endSignals)
        sigaction(signal, &action, nullptr);
}

TEndSignalPipe::~TEndSignalPipe()
{
    if (m_read < 0)
        return;
    for (const int signal : endSignals)
        std::signal(signal, SIG_DFL);
    close(s_pipe[0]);
    close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void TEndSignalPipe::drain() const
{
    char bytes[64];
    while (read(m_read, bytes, sizeof bytes) > 0) { }
}
