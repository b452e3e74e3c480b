#include "win32wait.h"

#include <algorithm>

namespace {

// Handles every message waiting in the thread's queue.
void handleMessages()
{
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

} // namespace

bool eventually(const std::function<bool()> &condition, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        handleMessages();
        if (condition())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        // Woken by a message, or after a while for a state that no message of ours announces
        // (another process's windows).
        MsgWaitForMultipleObjectsEx(
            0, nullptr, DWORD(std::min<ULONGLONG>(end - now, 20)), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}
