#pragma once

// A control's or form's name on its window, where another process can read it (tests that drive
// the program from outside find its windows by these names): a window property holding a global
// atom of the name, removed with the window. Atoms compare without case, so the names of one
// program should differ in more than case.

#include <windows.h>

#include <string>
#include <string_view>

inline constexpr wchar_t windowNameProperty[] = L"NenrinName";

// Gives the window that name in place of any earlier one.
void nameWindow(HWND window, std::u16string_view name);
// The window's name; empty for a window of none.
std::u16string windowName(HWND window);
