#pragma once

// A grid's in-place editor: a plain EDIT over the cell being edited, a child of the grid's list
// view, so that an input method composes in it as in any field. It is made once with the grid
// and hidden between edits. The keys that end an edit, and the focus leaving it, are told to
// the grid, which keeps or drops the text.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

class CellEditor {
public:
    enum class Ending {
        FocusLost, // a click elsewhere, another window: the text is kept
        Enter,
        Escape,
        Tab,
        BackTab, // Shift+Tab
        Up,
        Down,
        NextControl, // Ctrl+Tab
        PreviousControl, // Ctrl+Shift+Tab
    };

    // Its text starts textMargin pixels inside the cell, where the grid draws a cell's.
    CellEditor(HWND list, int textMargin, std::function<void(Ending)> ended);
    ~CellEditor();
    CellEditor(const CellEditor &) = delete;
    CellEditor &operator=(const CellEditor &) = delete;

    HWND window() const { return m_edit; }
    bool isOpen() const { return m_open; }
    // Shows the editor there (in the list's client area) with the text, all of it selected, and
    // gives it the focus.
    void open(const RECT &place, std::u16string_view text);
    // Hides it; the focus, if it had it, goes back to the list.
    void close();
    std::u16string text() const;
    // Whether the user changed the text since it was opened or last replaced.
    bool modified() const;
    // Puts the program's text in place of one that the user has not changed.
    void replaceText(std::u16string_view text);

private:
    static LRESULT CALLBACK keyProc(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    bool endingKey(WPARAM key);

    HWND m_edit;
    std::function<void(Ending)> m_ended;
    bool m_open = false;
};
