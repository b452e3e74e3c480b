#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// What the Windows file functions of the platform share: paths for the W functions, handles,
// and the names that are devices rather than files.

// A path as the W functions take it: UTF-16 as it is (wchar_t is 16 bits on Windows).
std::wstring wide(std::u16string_view path);
std::u16string fromWide(std::wstring_view path);

// Closes a handle on every path.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        if (*this)
            CloseHandle(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    explicit operator bool() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Whether the path names a device rather than a file: a reserved name (NUL, CON, PRN, AUX,
// COM0-9, LPT0-9, CONIN$, CONOUT$, whatever the case, also with an extension as in "nul.txt")
// as its last component, or the device namespace "\\.\". Such a name is refused before it is
// opened, since opening a device may block.
bool isDeviceName(std::u16string_view path);

// Opens what the path names, links followed and a folder too, only to look at it (no access to
// its contents, never blocking on a device).
HANDLE openToLookAt(const std::wstring &name);

// Why a link that could not be opened as a file was refused: it leads nowhere, or to something
// that is not a regular file; else the error of the open (openError).
std::u16string linkReason(const std::wstring &name, DWORD openError);

// The full path of an open file, links resolved; empty when the system cannot tell.
std::wstring finalPathOf(HANDLE file);
