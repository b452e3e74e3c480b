#pragma once

// The Win32 front end of the forms: the only code that touches Windows' user interface. Tests
// and the program's entry reach the window of a form or a control here.

#include <windows.h>

class TControl;
class TForm;

// Makes the forms show themselves in Windows' own controls.
void useWin32FrontEnd();

// The window of a control, and of a form.
HWND win32Window(const TControl &control);
HWND win32Window(const TForm &form);
