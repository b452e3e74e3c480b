#pragma once

#include <peers.h>

#include <windows.h>

#include <functional>
#include <vector>

// The list of candidates that drops down under a combo box's field while the user types: a
// popup owned by the field's form that never takes the activation, so that the field keeps the
// focus and its keys. The field hands it its keys while it is shown: Down and Up move the
// highlight, Enter on a highlighted line picks it, Escape closes; every other key, and Enter with
// nothing highlighted, goes on to the field. A click on a line picks it; note lines (item -1)
// are drawn greyed and pick nothing. It closes when the field loses the focus, when the form
// moves or loses the activation, at a press anywhere in the form, and when an input method
// starts composing.
//
// Assistive technology is told of the list as if it took the focus: when it appears, at each
// line highlighted, and when no line is highlighted any more; when the list closes, the focus is
// reported back on the field.
class CandidateList {
public:
    // box is the combo box under whose field the list drops down; pick(item) runs when the user
    // picks the line of that item.
    CandidateList(HWND box, std::function<void(int item)> pick);
    ~CandidateList();
    CandidateList(const CandidateList &) = delete;
    CandidateList &operator=(const CandidateList &) = delete;

    // Shows the lines under the field, nothing highlighted; no lines, or a hidden field, close
    // the list.
    void showLines(const TCandidateLines &lines);
    void dismiss();
    bool isShown() const;

    // A key pressed in the field while the list is shown: whether the list took it. With Alt, or
    // F4, the box's own drop-down list opens instead: the list closes and leaves the key.
    bool keyPressed(WPARAM virtualKey, bool alt);

private:
    static LRESULT CALLBACK popupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK listProc(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK formProc(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);

    void makeWindows();
    void place(int lineCount);
    void draw(const DRAWITEMSTRUCT &item) const;
    // Moves the highlight by one line; above the first line nothing is highlighted, and it
    // stops before a note.
    void moveHighlight(int step);
    int highlighted() const;
    void pickRow(int row);
    int itemOf(int row) const;
    void clicked(LPARAM place);
    // Reports the focus on the list or a line of it, or back on the field once the list or a
    // line had it.
    void reportFocus(LONG line);
    void returnFocusToField();

    HWND m_box;
    std::function<void(int item)> m_pick;
    HWND m_popup = nullptr;
    HWND m_list = nullptr;
    // The form that the list is watched in while shown.
    HWND m_form = nullptr;
    std::vector<int> m_items;
    // Where assistive technology was last told that the focus is.
    enum class Reported { Field, List, Line };
    Reported m_focusReported = Reported::Field;
};
