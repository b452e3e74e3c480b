#pragma once

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, which would end the program with
// its unsaved work; ignored, the write fails with EFBIG and is reported like any other. Called
// first thing in the program, before anything can write (Qt's own warnings included).
void ignoreFileSizeSignal();

// While it lives, the signals that end a session, a closed terminal, kill and Ctrl+C no longer
// end the process at once: each makes the descriptor readable, which the front end's event loop
// watches, so that the program can end as closing its window does. The handler itself only
// writes a byte to a pipe, which is all that is safe in a signal handler. The default actions
// come back when it is destroyed. One at a time.
class TEndSignalPipe {
public:
    TEndSignalPipe();
    ~TEndSignalPipe();
    TEndSignalPipe(const TEndSignalPipe &) = delete;
    TEndSignalPipe &operator=(const TEndSignalPipe &) = delete;

    // The descriptor to watch for reading, or -1 when no pipe could be made (the signals keep
    // their default actions then).
    int descriptor() const { return m_read; }
    // Takes what the signals wrote, before the end is acted on.
    void drain() const;

private:
    int m_read = -1;
};
