#pragma once

// The program's own key codes, which every front end maps its keys to: the virtual-key numbers
// of Win32, where letters and digits are their upper-case ASCII codes.
namespace keys {
enum : int {
    None = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Escape = 0x1B,
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    Digit0 = 0x30, // .. Digit0 + 9
    LetterA = 0x41, // .. LetterA + 25
    F1 = 0x70, // .. F1 + 11
};
} // namespace keys
