#pragma once

// Waiting in a Win32 test for a state, never for a time: the thread's messages are handled while
// the state is asked for again, on each message and every 20 ms, until it holds. The deadline only
// ends a test that is truly stuck, however busy the machine.

#include <windows.h>

#include <functional>

constexpr DWORD stuckAfterMs = 30000;

// Whether the condition came to hold before the deadline, the thread's messages handled meanwhile.
bool eventually(const std::function<bool()> &condition, DWORD timeoutMs = stuckAfterMs);
