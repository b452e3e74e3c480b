#pragma once

// What the forms ask of a toolkit. Every control owns a peer, made by the front end (TFrontEnd)
// for its kind, that shows it in the toolkit's widgets; the peer reports what the user does
// through the control's sink. A front end implements these interfaces and nothing else of the
// forms; each of its callbacks into a sink runs inside its own catch of every error (see
// TApplication::reportError), since a toolkit's frames may not let an error pass.

#include "geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TTextColor {
    Default,
    Blue, // RGB 27, 98, 228
    Red, // RGB 250, 74, 37
};

enum class TBorderStyle {
    Single, // fixed size, minimise button only
    Sizeable,
};

enum class TPosition {
    Default, // placed by the window system
    // Centred over the main window each time it becomes visible, kept inside the work area
    OwnerFormCenter,
};

// Window properties that a form's layout table gives.
struct TFormProperties {
    std::u16string name = {};
    std::u16string caption = {};
    TSize clientSize = {};
    TBorderStyle border = TBorderStyle::Single;
    TPosition position = TPosition::Default;
    TSize minClientSize = {};
    bool visible = false;
};

// A line of a combo box's candidate list: its text, and the item that it picks, or -1 for a
// line that picks nothing (a note).
struct TCandidateLine {
    std::u16string text;
    int item = -1;
    bool operator==(const TCandidateLine &) const = default;
};
using TCandidateLines = std::vector<TCandidateLine>;

// Any peer: a form's, or a control's that other controls may be placed in.
class TPeer {
public:
    virtual ~TPeer() = default;
};

class TControlPeer : public TPeer {
public:
    // The place in the parent's client area.
    virtual TRect bounds() const = 0;
    // A width or height of 0 keeps the control's own size (auto-sized controls).
    virtual void setBounds(const TRect &bounds) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual std::u16string accessibleName() const = 0;
    virtual void setAccessibleName(std::u16string_view name) = 0;
};

class TLabelPeer : public TControlPeer {
public:
    // A label sizes itself to its caption; one that wraps keeps its width and takes the height of
    // its lines.
    virtual void setCaption(std::u16string_view caption) = 0;
    virtual void setWordWrap(bool wrap) = 0;
    virtual void setColor(TTextColor color) = 0;
    virtual void setFocusControl(TControlPeer &control) = 0;
};

class TCaptionPeer : public TControlPeer {
public:
    virtual void setCaption(std::u16string_view caption) = 0;
};
using TGroupBoxPeer = TCaptionPeer;
using TButtonPeer = TCaptionPeer;
using TTabSheetPeer = TCaptionPeer;

class TCheckBoxPeer : public TCaptionPeer {
public:
    virtual bool checked() const = 0;
    virtual void setChecked(bool checked) = 0;
};

class TRadioGroupPeer : public TCaptionPeer {
public:
    virtual void setItems(const std::vector<std::u16string> &items) = 0;
    // -1: none selected.
    virtual int itemIndex() const = 0;
    virtual void setItemIndex(int index) = 0;
};

// A control that shows text the user may type into, unless it is read-only: then the text can
// still be selected and copied.
class TTextBoxPeer : public TControlPeer {
public:
    virtual void setReadOnly(bool readOnly) = 0;
    // The text's colour; Default is the toolkit's own.
    virtual void setColor(TTextColor color) = 0;
};

class TEditPeer : public TTextBoxPeer {
public:
    virtual std::u16string text() const = 0;
    // The program's write; the peer may still report it as a change of the text.
    virtual void setText(std::u16string_view text) = 0;
    // Whether the text differs from the one that the last call saw (the empty text before the
    // first call); the text is seen from then on. The peer keeps the seen text, so that a
    // toolkit that shares its strings holds no second copy of a long one.
    virtual bool textChangedSinceSeen() = 0;
};

class TSpinEditPeer : public TEditPeer {
public:
    // Tells assistive technology the field's new value.
    virtual void announceValue(int value) = 0;
};

class TComboBoxPeer : public TControlPeer {
public:
    virtual std::u16string text() const = 0;
    virtual void setText(std::u16string_view text) = 0;
    // The items of the drop-down list; the field's text and the selection are left to the caller.
    // The toolkit's list is the one copy of them that the control keeps: it takes them, and may
    // free each one as it copies it, so that a long list is not held twice at once.
    virtual void setItems(std::vector<std::u16string> &&items) = 0;
    virtual int itemCount() const = 0;
    virtual std::u16string item(int index) const = 0;
    // Selects item index and puts its text into the field (none and an empty field for an
    // index out of range); the field shares the item's text where the toolkit can.
    virtual void setCurrentIndex(int index) = 0;
    virtual void selectAll() = 0;
    // The list of candidates under the field; no lines close it.
    virtual void showCandidates(const TCandidateLines &lines) = 0;
    virtual void dismissCandidates() = 0;
};

class TMemoPeer : public TTextBoxPeer {
public:
    virtual void clear() = 0;
    // Adds lines (separated by LF) after the memo's. Both take the text and may free it once
    // the toolkit holds its own copy, before laying it out, so that a long text is not held
    // twice then.
    virtual void append(std::u16string &&lines) = 0;
    virtual void setText(std::u16string &&text) = 0;
};

class TPageControlPeer : public TControlPeer {
public:
    virtual int pageCount() const = 0;
    virtual int activePage() const = 0;
    virtual void setActivePage(int index) = 0;
};

class TStringGridPeer : public TControlPeer {
public:
    // Cells beyond the new size are dropped; new cells are empty.
    virtual void resize(int columns, int rows) = 0;
    virtual std::u16string cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, std::u16string_view text) = 0;
    virtual void setDefaultColumnWidth(int width) = 0;
    virtual void setDefaultRowHeight(int height) = 0;
};

class TFormPeer : public TPeer {
public:
    virtual void setProperties(const TFormProperties &properties) = 0;
    // The window's outer place, frame included, and its inside, in screen pixels.
    virtual TRect frame() const = 0;
    virtual TRect geometry() const = 0;
    virtual TSize clientSize() const = 0;
    // Moves the frame there; before the first showing too.
    virtual void moveFrame(TPoint place) = 0;
    // Moves the window as the window system does when it opens it.
    virtual void move(TPoint place) = 0;
    // The screens in the order the toolkit looks through them, and the one the window is on.
    virtual std::vector<TScreen> screens() const = 0;
    virtual std::size_t screen() const = 0;
    virtual TWorkArea workArea() const = 0;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    // Brings a shown window to the front, restored where it was minimised.
    virtual void bringToFront() = 0;
    virtual void close() = 0;
    // The controls in the order of the Tab key; a peer stands for those of its widgets that Tab
    // may reach.
    virtual void setTabChain(const std::vector<TControlPeer *> &chain) = 0;
    // Destroys the window and every widget in it; the peer stays, doing nothing.
    virtual void destroyWindow() = 0;
};

class TApplicationPeer {
public:
    virtual ~TApplicationPeer() = default;
    virtual void initialize() = 0;
    virtual void setTitle(std::u16string_view title) = 0;
    virtual void setDesktopFileName(std::u16string_view id) = 0;
    // Runs the message loop until quit; from its start until the peer is destroyed, the signals
    // that end a session run endRequested instead of ending the process.
    virtual void run(std::function<void()> endRequested) = 0;
    virtual void quit() = 0;
    // A message box with the error over owner, the window whose action failed; without one, or
    // while it is hidden, over the window that the user works in.
    virtual void showError(std::u16string_view title, std::u16string_view message, TFormPeer *owner) = 0;
    // Asks for the name of a file to save; nothing when the user cancels. filters are
    // "description (pattern ...)", index counts from 1.
    virtual std::optional<std::u16string> askSaveFileName(
        std::u16string_view fileName, const std::vector<std::u16string> &filters, int index)
        = 0;
};

// What the peers report; each control is the sink of its own peer.
class TClickSink {
public:
    // A click on a button or a check box, or an item of a radio group selected by the user.
    virtual void userClicked() = 0;

protected:
    ~TClickSink() = default;
};

class TEditSink {
public:
    // The text changed (by the user, or by a program write that the toolkit reports).
    virtual void textNotified() = 0;

protected:
    ~TEditSink() = default;
};

class TSpinSink {
public:
    virtual void stepBy(int steps) = 0;
    // A key released, as its key code (keys.h); auto-repeat not included.
    virtual void keyReleased(int key) = 0;
    // The value, its bounds and its step, for assistive technology, which may also set it.
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
    virtual int minimum() const = 0;
    virtual int maximum() const = 0;
    virtual int stepSize() const = 0;

protected:
    ~TSpinSink() = default;
};

class TComboSink {
public:
    // The user edited the field's text.
    virtual void userEdited() = 0;
    // The user picked an item from the drop-down list.
    virtual void itemActivated() = 0;
    // A character typed into the field: returns the one to type, or 0 to swallow it.
    virtual char16_t keyTyped(char16_t key) = 0;
    // The user picked the line of that item from the candidate list.
    virtual void candidatePicked(int item) = 0;

protected:
    ~TComboSink() = default;
};

class TPageSink {
public:
    // Page index became the current one, by the user or by the program.
    virtual void pageShown(int index) = 0;

protected:
    ~TPageSink() = default;
};

class TFormSink {
public:
    // Shown by the program (not restored by the user).
    virtual void shown() = 0;
    virtual void resized() = 0;
    virtual void closed() = 0;

protected:
    ~TFormSink() = default;
};

// A front end: makes the peers. parent is the peer of the form or control that the new control
// is placed in.
class TFrontEnd {
public:
    virtual ~TFrontEnd() = default;
    virtual std::unique_ptr<TApplicationPeer> createApplication() = 0;
    virtual std::unique_ptr<TFormPeer> createForm(TFormSink &sink) = 0;
    virtual std::unique_ptr<TLabelPeer> createLabel(TPeer &parent, std::u16string_view name) = 0;
    virtual std::unique_ptr<TGroupBoxPeer> createGroupBox(TPeer &parent, std::u16string_view name) = 0;
    virtual std::unique_ptr<TButtonPeer> createButton(
        TPeer &parent, std::u16string_view name, TClickSink &sink)
        = 0;
    virtual std::unique_ptr<TCheckBoxPeer> createCheckBox(
        TPeer &parent, std::u16string_view name, TClickSink &sink)
        = 0;
    virtual std::unique_ptr<TRadioGroupPeer> createRadioGroup(
        TPeer &parent, std::u16string_view name, TClickSink &sink)
        = 0;
    virtual std::unique_ptr<TEditPeer> createEdit(TPeer &parent, std::u16string_view name, TEditSink &sink)
        = 0;
    virtual std::unique_ptr<TSpinEditPeer> createSpinEdit(
        TPeer &parent, std::u16string_view name, TEditSink &edits, TSpinSink &spin)
        = 0;
    virtual std::unique_ptr<TComboBoxPeer> createComboBox(
        TPeer &parent, std::u16string_view name, TComboSink &sink)
        = 0;
    virtual std::unique_ptr<TMemoPeer> createMemo(TPeer &parent, std::u16string_view name) = 0;
    virtual std::unique_ptr<TPageControlPeer> createPageControl(
        TPeer &parent, std::u16string_view name, TPageSink &sink)
        = 0;
    // parent is a page control's peer; the sheet becomes its last page.
    virtual std::unique_ptr<TTabSheetPeer> createTabSheet(TPeer &parent, std::u16string_view name) = 0;
    virtual std::unique_ptr<TStringGridPeer> createStringGrid(TPeer &parent, std::u16string_view name) = 0;
};

// The front end that the forms use; set once before the first form is made.
TFrontEnd &frontEnd();
void useFrontEnd(TFrontEnd *frontEnd);
