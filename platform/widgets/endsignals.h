#pragma once

#include <processsignals.h>

#include <QObject>
#include <functional>

class QSocketNotifier;

// While it lives, SIGTERM, SIGHUP and SIGINT (the end of a session, a closed terminal, kill,
// Ctrl+C) no longer end the process at once: each calls onSignal from the event loop, between
// two events, so that the program can end as closing its window does (see TEndSignalPipe). One
// at a time.
class TEndSignals : public QObject {
public:
    explicit TEndSignals(std::function<void()> onSignal);
    ~TEndSignals() override;
    TEndSignals(const TEndSignals &) = delete;
    TEndSignals &operator=(const TEndSignals &) = delete;

private:
    void received();

    std::function<void()> m_onSignal;
    TEndSignalPipe m_pipe;
    QSocketNotifier *m_notifier = nullptr;
};
