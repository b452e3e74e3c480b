#include "processsignals.h"

// Windows has neither SIGXFSZ nor the signals that end a session: a write past a limit fails as
// any other, and the front end ends on the session's end messages (WM_QUERYENDSESSION,
// WM_ENDSESSION) instead.

void ignoreFileSizeSignal() { }

TEndSignalPipe::TEndSignalPipe() = default;

TEndSignalPipe::~TEndSignalPipe() = default;

void TEndSignalPipe::drain() const { }
