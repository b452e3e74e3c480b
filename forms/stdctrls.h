#pragma once

#include "control.h"
#include "events.h"

#include <string>
#include <string_view>
#include <vector>

class TLabel : public TControl {
public:
    TLabel(TParent &parent, std::u16string_view name);
    // Labels size themselves to their caption: a wrapping one to its lines within its width.
    void SetCaption(std::u16string_view caption);
    void SetWordWrap(bool wrap);
    void SetColor(TTextColor color);
    // The control that the label names: assistive technology announces the label for it.
    void SetFocusControl(TControl *control);
};

class TGroupBox : public TControl {
public:
    TGroupBox(TParent &parent, std::u16string_view name);
    void SetCaption(std::u16string_view caption);
};

class TButton : public TControl, private TClickSink {
public:
    TButton(TParent &parent, std::u16string_view name);
    void SetCaption(std::u16string_view caption);
    TNotifyEvent OnClick;

private:
    void userClicked() override;
};

class TCheckBox : public TControl, private TClickSink {
public:
    TCheckBox(TParent &parent, std::u16string_view name);
    void SetCaption(std::u16string_view caption);
    bool Checked() const;
    void SetChecked(bool checked);
    // Fires when the user toggles the box.
    TNotifyEvent OnClick;

private:
    void userClicked() override;
};

// A group of radio buttons, one per item, spread evenly down the box. Its keys are those of a
// Windows radio group: Tab reaches the selected item alone (the first while none is), and the
// arrow keys select the next or previous item, round from the last to the first.
class TRadioGroup : public TControl, private TClickSink {
public:
    TRadioGroup(TParent &parent, std::u16string_view name);
    void SetCaption(std::u16string_view caption);
    void SetItems(const std::vector<std::u16string> &items);
    // The selected item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Fires when the user selects an item, with the mouse or the arrow keys.
    TNotifyEvent OnClick;

private:
    void userClicked() override;
};

// A one-line text field. Writing a different text fires OnChange before the write returns, and
// so does every edit by the user; writing the current text does nothing. The control tells its
// own writes from the user's: a toolkit that reports a program write as a change fires nothing
// more.
class TCustomEdit : public TControl, private TEditSink {
public:
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    // A read-only field's text can be selected and copied, not changed by the user.
    void SetReadOnly(bool readOnly);
    void SetColor(TTextColor color);
    TNotifyEvent OnChange;

protected:
    TCustomEdit(TParent &parent, std::u16string_view name);
    TEditSink &editSink() { return *this; }
    // Called on every change of the text, before OnChange.
    virtual void textChanged() { }

private:
    void textNotified() override;
    void textMaybeChanged();

    bool m_writing = false;
};

class TEdit : public TCustomEdit {
public:
    TEdit(TParent &parent, std::u16string_view name);
};
