#pragma once

#include "keys.h"

#include <functional>

using TNotifyEvent = std::function<void()>;
// Receives the key code (keys.h) of the released key.
using TKeyEvent = std::function<void(int key)>;
// Receives a typed character before the control does; setting it to 0 swallows it, another
// character is typed in its place.
using TKeyPressEvent = std::function<void(char16_t &key)>;

class TForm;

// Runs an event handler of the window form. Errors that the outermost handler raises are shown
// by the application's error report, over that window, and go no further; inside a handler (a
// program write that fires an event) they reach the writer, as any error does. True when the
// handler completed.
bool dispatchEvent(TForm &form, const std::function<void()> &handler);
