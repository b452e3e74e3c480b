#pragma once

// The Qt front end of the forms: the only code that touches Qt Widgets. Tests and the program's
// entry reach the Qt side of a form or a control here.

class QFont;
class QWidget;
class TControl;
class TForm;

// Makes the forms show themselves with Qt's widgets. Needs a QApplication that outlives them.
void useQtFrontEnd();

// The widget of a control, and the window of a form.
QWidget *qtWidget(const TControl &control);
QWidget *qtWidget(const TForm &form);

// The window that the user works in, the owner of the program's message boxes and dialogs:
// the active window, or while none is (a dialog has just closed) the window last active;
// the main window before any was.
QWidget *qtActiveWindow();

// The font of every window: the Windows font first, then its metric-compatible free
// counterpart; Qt's font fallback finds any other Japanese font where neither is installed.
QFont japaneseFont();
