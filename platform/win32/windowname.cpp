/*
 * Stores a window's name as a global atom held in a window property, so another process can read
 * it. nameWindow replaces any earlier atom and subclasses the window, which then deletes the atom
 * and removes the subclass on WM_NCDESTROY. windowName reads the atom back.
 */
#include "windowname.h"

#include <commctrl.h>

#include <iterator>

namespace {

void dropName(HWND window)
{
    if (const auto atom = ATOM(reinterpret_cast<UINT_PTR>(RemovePropW(window, windowNameProperty))))
        GlobalDeleteAtom(atom);
}

LRESULT CALLBACK nameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The atom is the system's, shared by every process: it goes with the window.
    if (message == WM_NCDESTROY) {
        dropName(window);
        RemoveWindowSubclass(window, nameProc, 0);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void nameWindow(HWND window, std::u16string_view name)
{
    // Drops the earlier atom first, so an empty name just clears the window's name.
    dropName(window);
    if (name.empty())
        return;
    const std::wstring text(name.begin(), name.end());
    const ATOM atom = GlobalAddAtomW(text.c_str());
    if (!atom)
        return;
    // If the property cannot be set, the atom is deleted rather than left in the system's table.
    if (!SetPropW(window, windowNameProperty, reinterpret_cast<HANDLE>(UINT_PTR(atom)))) {
        GlobalDeleteAtom(atom);
        return;
    }
    SetWindowSubclass(window, nameProc, 0, 0);
}

std::u16string windowName(HWND window)
{
    const auto atom = ATOM(reinterpret_cast<UINT_PTR>(GetPropW(window, windowNameProperty)));
    if (!atom)
        return {};
    wchar_t text[256] = {};
    // Atom names hold at most 255 characters, so 256 fits any of them with its null. The returned
    // length does not count that null.
    const UINT length = GlobalGetAtomNameW(atom, text, UINT(std::size(text)));
    return std::u16string(text, text + length);
}
