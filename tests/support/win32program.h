#pragma once

// The built nenrin.exe, copied with its data folder into a folder of its own and driven from
// another process as a user drives it: its windows found by their names, typed into with
// character messages, clicked with BM_CLICK, read back with WM_GETTEXT.

#include "win32wait.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A copy of the program and its data folder, removed at the end.
class ProgramCopy {
public:
    ProgramCopy();
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy &) = delete;
    ProgramCopy &operator=(const ProgramCopy &) = delete;

    const std::filesystem::path &folder() const { return m_folder; }
    std::filesystem::path exe() const { return m_folder / L"nenrin.exe"; }
    std::filesystem::path dataFile(const wchar_t *name) const { return m_folder / L"data" / name; }

private:
    std::filesystem::path m_folder;
};

// The program started from a copy; ended at the end if it still runs.
class RunningProgram {
public:
    explicit RunningProgram(const ProgramCopy &copy);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    bool started() const { return m_process.hProcess != nullptr; }
    HANDLE process() const { return m_process.hProcess; }
    // Waits until the program waits for its user (WaitForInputIdle).
    bool waitUntilIdle(DWORD timeoutMs = stuckAfterMs) const;
    // A visible top-level window of the program with that form name, or null after the time.
    HWND waitForForm(const std::u16string &name, DWORD timeoutMs = stuckAfterMs) const;
    // A visible dialog (#32770) of the program owned by owner, or null after the time.
    HWND waitForDialog(HWND owner, DWORD timeoutMs = stuckAfterMs) const;
    // The program's visible top-level windows.
    std::vector<HWND> windows() const;
    // Waits for the end; its exit code, or nothing after the time.
    bool waitForExit(DWORD &exitCode, DWORD timeoutMs = stuckAfterMs) const;

private:
    PROCESS_INFORMATION m_process {};
};

// The children of root at any depth.
std::vector<HWND> descendants(HWND root);
// The child of root (at any depth) of that control name; null for none.
HWND findControl(HWND root, const std::u16string &name);
// The first child of root (at any depth) of that window class; null for none.
HWND findChildOfClass(HWND root, const wchar_t *windowClass);
// The window's text, read as another process reads it (WM_GETTEXT).
std::u16string textOf(HWND window);
// The texts of the tabs of a tab control of the process.
std::vector<std::u16string> tabTexts(HANDLE process, HWND tabs);
// Returns once the window's thread has handled all that was sent to it before: false when it
// did not answer before the deadline.
[[nodiscard]] bool settle(HWND window);
// Replaces the text of an edit (or a combo box's field) as a user does: all of it selected,
// then the characters typed one by one.
void typeInto(HWND edit, const std::u16string &text);
// A key pressed and released in the window: its WM_KEYDOWN and WM_KEYUP, and the WM_CHAR
// that it types, if any.
void pressKey(HWND window, WPARAM virtualKey, wchar_t typed = 0);
