// The Win32 front end in Windows' own controls, run under Wine: a form built from a layout
// table shows the program's writes in its windows, and the messages that the user's actions
// send fire the forms' events.

#include "support/win32wait.h"

#include <application.h>
#include <layout.h>
#include <savedialog.h>
#include <win32frontend.h>
#include <win32peers.h>
#include <windowname.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct TDemoControls {
    TGroupBox *Box = nullptr;
    TLabel *NameLabel = nullptr;
    TEdit *EraName = nullptr;
    TSpinEdit *Year = nullptr;
    TCheckBox *Flag = nullptr;
    TButton *Go = nullptr;
    TMemo *Log = nullptr;
    TComboBox *Era = nullptr;
};

class TDemoForm : public TForm, public TDemoControls {
public:
    TDemoForm();

    void nameChanged() { ++nameChanges; }
    void yearChanged() { ++yearChanges; }
    void flagClicked() { ++flagClicks; }
    void goClicked()
    {
        ++goClicks;
        if (goFails)
            throw std::runtime_error("the handler failed");
    }
    void formShown() { ++shows; }
    void eraChanged() { ++eraChanges; }
    // The field takes y for x, and no !.
    void eraKey(char16_t &key)
    {
        if (key == u'x')
            key = u'y';
        else if (key == u'!')
            key = 0;
    }

    int nameChanges = 0, yearChanges = 0, flagClicks = 0, goClicks = 0, shows = 0, eraChanges = 0;
    bool goFails = false;
};

using LayoutForm = TDemoForm;

const std::vector<TControlRow<TDemoForm>> demoRows = {
    {LAYOUT_CONTROL(Box), "Demo", {8, 8, 200, 90}, 0, {.caption = u"枠"}},
    {LAYOUT_CONTROL(NameLabel), "Box", {8, 20, 0, 0}, -1,
        {.caption = u"名前(&N)", .focusControl = "EraName"}},
    {LAYOUT_CONTROL(EraName), "Box", {60, 18, 120, 21}, 1, {}, {.onChange = &TDemoForm::nameChanged}},
    {LAYOUT_CONTROL(Year), "Box", {60, 50, 80, 21}, 0, {.minValue = 1, .maxValue = 99, .value = 5},
        {.onChange = &TDemoForm::yearChanged}},
    {LAYOUT_CONTROL(Flag), "Demo", {8, 110, 120, 20}, 1, {.caption = u"印"},
        {.onClick = &TDemoForm::flagClicked}},
    {LAYOUT_CONTROL(Go), "Demo", {140, 110, 68, 24}, 2, {.caption = u"実行"},
        {.onClick = &TDemoForm::goClicked}},
    {LAYOUT_CONTROL(Log), "Demo", {8, 140, 200, 50}, 3},
    {LAYOUT_CONTROL(Era), "Demo", {8, 196, 120, 20}, 4, {},
        {.onChange = &TDemoForm::eraChanged, .onKeyPress = &TDemoForm::eraKey}},
};

TDemoForm::TDemoForm()
{
    static const TFormLayout<TDemoForm> layout
        = {.properties = {.name = u"Demo", .caption = u"和暦", .clientSize = {220, 224}, .visible = true},
            .onShow = &TDemoForm::formShown};
    buildForm(*this, static_cast<const TDemoControls &>(*this), layout,
        std::span<const TControlRow<TDemoForm>>(demoRows));
}

std::u16string textOf(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return std::u16string(text.begin(), text.end());
}

// Every test runs the forms on the Win32 front end, errors reported into a list.
class Win32Forms : public ::testing::Test {
protected:
    Win32Forms()
    {
        useWin32FrontEnd();
        TApplication::overrideErrorReport(
            [this](const std::u16string &message) { errors.push_back(message); });
        Application = new TApplication;
        Application->Initialize();
    }
    ~Win32Forms() override
    {
        delete Application;
        Application = nullptr;
        TApplication::overrideErrorReport({});
        useFrontEnd(nullptr);
    }

    std::vector<std::u16string> errors;
};

} // namespace

TEST_F(Win32Forms, TheWindowHasTheLayoutsCaptionAndClientSizeAndIsShown)
{
    TDemoForm form;
    HWND window = win32Window(form);
    EXPECT_EQ(textOf(window), u"和暦");
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 220);
    EXPECT_EQ(client.bottom, 224);
    form.Show();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(form.shows, 1);
    EXPECT_EQ(form.peer().clientSize(), (TSize {220, 224}));
}

TEST_F(Win32Forms, TheProgramsWritesShowInTheControls)
{
    TDemoForm form;
    form.EraName->SetText(u"令和");
    EXPECT_EQ(textOf(win32Window(*form.EraName)), u"令和");
    EXPECT_EQ(form.EraName->Text(), u"令和");
    EXPECT_EQ(form.nameChanges, 1); // reported once, though Windows reports the write too
    form.EraName->SetText(u"令和");
    EXPECT_EQ(form.nameChanges, 1);

    EXPECT_EQ(textOf(win32Window(*form.Year)), u"5");
    form.Flag->SetChecked(true);
    EXPECT_EQ(SendMessageW(win32Window(*form.Flag), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(form.flagClicks, 0);

    form.Log->Add(u"一行目");
    form.Log->Add(u"二行目\n三行目");
    EXPECT_EQ(textOf(win32Window(*form.Log)), u"一行目\r\n二行目\r\n三行目");

    // A label takes the size of its caption.
    const TRect label = form.NameLabel->peer().bounds();
    EXPECT_EQ(label.left, 8);
    EXPECT_GT(label.width, 0);
    EXPECT_GT(label.height, 0);
}

TEST_F(Win32Forms, MessagesFromTheUsersActionsFireTheEvents)
{
    TDemoForm form;
    SendMessageW(win32Window(*form.Go), BM_CLICK, 0, 0);
    EXPECT_EQ(form.goClicks, 1);

    SendMessageW(win32Window(*form.Flag), BM_CLICK, 0, 0);
    EXPECT_EQ(form.flagClicks, 1);
    EXPECT_TRUE(form.Flag->Checked());

    SendMessageW(win32Window(*form.EraName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"平成"));
    EXPECT_EQ(form.nameChanges, 1);
    EXPECT_EQ(form.EraName->Text(), u"平成");

    // The arrow keys in the year's field step it through its up-down control.
    HWND year = win32Window(*form.Year);
    SendMessageW(year, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(form.Year->Value(), 6);
    SendMessageW(year, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(year, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(form.Year->Value(), 4);
    EXPECT_EQ(form.yearChanges, 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Win32Forms, AComboBoxHoldsItsItemsAndReportsThePicksAndKeysOfTheUser)
{
    TDemoForm form;
    form.Era->SetItems({u"明治", u"大正", u"昭和"});
    EXPECT_EQ(form.Era->ItemCount(), 3);
    EXPECT_EQ(form.Era->Item(1), u"大正");
    form.Era->SetItemIndex(2);
    EXPECT_EQ(form.Era->Text(), u"昭和");

    // The user picks an item: the field shows it when the control hears of it.
    HWND combo = win32Window(*form.Era);
    const int changes = form.eraChanges;
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(form.Era->Text(), u"大正");
    EXPECT_EQ(form.eraChanges, changes + 1);

    // Typed characters pass OnKeyPress first, which may change or swallow them.
    COMBOBOXINFO info {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    form.Era->SetText(u"");
    for (wchar_t typed : {L'x', L'!', L'1'})
        SendMessageW(info.hwndItem, WM_CHAR, typed, 0);
    EXPECT_EQ(form.Era->Text(), u"y1");
    EXPECT_TRUE(errors.empty());
}

TEST_F(Win32Forms, AnErrorInAHandlerIsReportedAndTheWindowGoesOn)
{
    TDemoForm form;
    form.goFails = true;
    SendMessageW(win32Window(*form.Go), BM_CLICK, 0, 0);
    ASSERT_EQ(errors.size(), 1u);
    form.goFails = false;
    SendMessageW(win32Window(*form.Go), BM_CLICK, 0, 0);
    EXPECT_EQ(form.goClicks, 2);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Win32Forms, TabGoesThroughTheControlsInTheLayoutsOrder)
{
    TDemoForm form;
    form.Show();
    HWND window = win32Window(form);
    // Into the box first, its controls by their order, then the form's.
    const std::vector<HWND> order = {win32Window(*form.Year), win32Window(*form.EraName),
        win32Window(*form.Flag), win32Window(*form.Go), win32Window(*form.Log), win32Window(*form.Era)};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetNextDlgTabItem(window, order[i], FALSE), order[i + 1]);
    }
    // The label's access key reaches its field: the label stands right before it.
    EXPECT_EQ(GetWindow(win32Window(*form.EraName), GW_HWNDPREV), win32Window(*form.NameLabel));
}

namespace {

// A form of its own for the pages, its layout table in a namespace of its own.
namespace pages {

struct TPagesControls {
    TPageControl *Pages = nullptr;
    TTabSheet *First = nullptr;
    TTabSheet *Second = nullptr;
    TButton *Inner = nullptr;
    TRadioGroup *Calendar = nullptr;
    TStringGrid *Table = nullptr;
};

class TPagesForm : public TForm, public TPagesControls {
public:
    TPagesForm();

    void secondShown() { ++secondShows; }
    void innerClicked() { ++innerClicks; }
    void calendarClicked() { ++calendarClicks; }

    int secondShows = 0, innerClicks = 0, calendarClicks = 0;
};

using LayoutForm = TPagesForm;

const std::vector<TControlRow<TPagesForm>> pagesRows = {
    {LAYOUT_CONTROL(Pages), "PagesDemo", {8, 8, 200, 120}, 0},
    {LAYOUT_CONTROL(First), "Pages", {}, -1, {.caption = u"和暦から"}},
    {LAYOUT_CONTROL(Second), "Pages", {}, -1, {.caption = u"西暦から"}, {.onShow = &TPagesForm::secondShown}},
    {LAYOUT_CONTROL(Inner), "Second", {8, 8, 80, 24}, 0, {.caption = u"押す"},
        {.onClick = &TPagesForm::innerClicked}},
    {LAYOUT_CONTROL(Calendar), "First", {8, 8, 120, 60}, 0,
        {.caption = u"暦", .items = {u"旧暦", u"新暦"}, .itemIndex = 0},
        {.onClick = &TPagesForm::calendarClicked}},
    {LAYOUT_CONTROL(Table), "Second", {8, 40, 180, 50}, 1,
        {.columns = 3, .rows = 3, .columnWidth = 50, .rowHeight = 18}},
};

TPagesForm::TPagesForm()
{
    static const TFormLayout<TPagesForm> layout
        = {.properties = {.name = u"PagesDemo", .caption = u"頁", .clientSize = {216, 136}, .visible = true}};
    buildForm(*this, static_cast<const TPagesControls &>(*this), layout,
        std::span<const TControlRow<TPagesForm>>(pagesRows));
}

std::u16string tabText(HWND tabs, int index)
{
    wchar_t text[64] = {};
    TCITEMW item {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    return std::u16string(text, text + wcslen(text));
}

} // namespace pages

} // namespace

TEST_F(Win32Forms, APageControlShowsOnePageAtATimeAndReportsTheUsersChoice)
{
    pages::TPagesForm form;
    form.Show();
    HWND tabs = win32Window(*form.Pages);
    EXPECT_EQ(form.Pages->PageCount(), 2);
    EXPECT_EQ(pages::tabText(tabs, 0), u"和暦から");
    EXPECT_EQ(pages::tabText(tabs, 1), u"西暦から");
    EXPECT_TRUE(IsWindowVisible(win32Window(*form.First)));
    EXPECT_FALSE(IsWindowVisible(win32Window(*form.Second)));

    form.Pages->SetActivePageIndex(1);
    EXPECT_TRUE(IsWindowVisible(win32Window(*form.Second)));
    EXPECT_FALSE(IsWindowVisible(win32Window(*form.First)));
    EXPECT_EQ(form.secondShows, 1);
    // A page fills the tab control's display area.
    RECT page {}, area {};
    GetClientRect(win32Window(*form.Second), &page);
    GetClientRect(tabs, &area);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(page.right, area.right - area.left);
    EXPECT_EQ(page.bottom, area.bottom - area.top);

    // A control on a page reaches the forms through the page.
    SendMessageW(win32Window(*form.Inner), BM_CLICK, 0, 0);
    EXPECT_EQ(form.innerClicks, 1);

    // The user picks the first tab: the tab control tells its parent.
    SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
    NMHDR change {tabs, UINT_PTR(GetDlgCtrlID(tabs)), UINT(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(form.Pages->ActivePageIndex(), 0);
    EXPECT_TRUE(IsWindowVisible(win32Window(*form.First)));
    EXPECT_FALSE(IsWindowVisible(win32Window(*form.Second)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Win32Forms, ARadioGroupSelectsTheClickedItemAndTabReachesTheSelectedOne)
{
    pages::TPagesForm form;
    HWND box = win32Window(*form.Calendar);
    HWND first = GetWindow(box, GW_CHILD);
    HWND second = GetWindow(first, GW_HWNDNEXT);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(textOf(first), u"旧暦");
    EXPECT_EQ(textOf(second), u"新暦");
    EXPECT_EQ(form.Calendar->ItemIndex(), 0);
    EXPECT_TRUE(GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP);

    SendMessageW(second, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Calendar->ItemIndex(), 1);
    EXPECT_EQ(form.calendarClicks, 1);
    EXPECT_FALSE(GetWindowLongPtrW(first, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(GetWindowLongPtrW(second, GWL_STYLE) & WS_TABSTOP);
    // The program's choice is no click.
    form.Calendar->SetItemIndex(0);
    EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(form.calendarClicks, 1);
}

// The dialog shows each filter's description as the program wrote it, as the Linux dialog does
// with the details hidden, and filters by its patterns.
TEST(Win32SaveDialog, EachFilterGoesAsItsDescriptionAndItsPatterns)
{
    using namespace std::string_literals;
    const struct {
        const char *name;
        std::vector<std::u16string> filters;
        std::wstring expected;
    } cases[] = {
        {"the era list's two, descriptions with parentheses of their own",
            TSaveDialog::nameFilters(u"CSV形式(カンマ区切り) (*.csv)|*.csv|すべてのファイル(*.*)|*.*"),
            L"CSV形式(カンマ区切り) (*.csv)\0*.csv\0すべてのファイル(*.*)\0*\0"s},
        {"several patterns", {u"テキスト (*.txt *.text)"}, L"テキスト\0*.txt;*.text\0"s},
        {"no details: the text is the pattern", {u"*.dat"}, L"*.dat\0*.dat\0"s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveDialogFilter(c.filters), c.expected);
    }
}

TEST_F(Win32Forms, AStringGridShowsItsFirstRowAsHeadersAndTheOthersAsTheListsRows)
{
    pages::TPagesForm form;
    HWND list = win32Window(*form.Table);
    form.Table->SetCells(1, 0, u"元号");
    form.Table->SetCells(1, 2, u"昭和");
    form.Table->SetCells(2, 2, u"1926");
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 50);

    wchar_t text[32] = {};
    LVCOLUMNW column {};
    column.mask = LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 32;
    SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(std::wstring(text), L"元号");
    // The list asks the grid for a cell's text: row 2 of the grid is the list's second row.
    LVITEMW item {};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), L"昭和");

    // Fewer columns and rows keep the cells that remain.
    form.Table->SetColCount(2);
    form.Table->SetRowCount(2);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(form.Table->Cells(1, 0), u"元号");
    SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    EXPECT_EQ(std::wstring(text), L"元号");
}

// A name given to a control reaches assistive technology through the window's accessible
// object, and taking it away gives back the one that Windows finds itself.
TEST_F(Win32Forms, AControlsAccessibleNameIsTheOneGiven)
{
    TDemoForm form;
    HWND year = win32Window(*form.Year);
    const auto nameOf = [&] {
        IAccessible *accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(
                year, DWORD(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void **>(&accessible))))
            return std::u16string(u"(no accessible object)");
        VARIANT self {};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        std::u16string text;
        if (accessible->get_accName(self, &name) == S_OK && name)
            text.assign(reinterpret_cast<const char16_t *>(name), SysStringLen(name));
        SysFreeString(name);
        accessible->Release();
        return text;
    };
    // Wine keeps no names given (its store answers E_NOTIMPL); Windows does.
    IAccPropServices *services = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                  reinterpret_cast<void **>(&services)),
        S_OK);
    const HRESULT kept
        = services->SetHwndPropStr(year, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, L"");
    services->Release();
    if (kept == E_NOTIMPL)
        GTEST_SKIP() << "this system keeps no accessible names given to windows";
    const std::u16string found = nameOf();
    form.Year->SetAccessibleName(u"年の数");
    EXPECT_EQ(nameOf(), u"年の数");
    form.Year->SetAccessibleName(u"");
    EXPECT_EQ(nameOf(), found);
}

namespace {

// A form of its own for editing a grid: a field before the grid and one after it, for Tab to
// leave it by.
namespace grid {

struct TGridControls {
    TEdit *Before = nullptr;
    TStringGrid *Cells = nullptr;
    TEdit *After = nullptr;
};

class TGridForm : public TForm, public TGridControls {
public:
    TGridForm();
};

using LayoutForm = TGridForm;

const std::vector<TControlRow<TGridForm>> gridRows = {
    {LAYOUT_CONTROL(Before), "GridDemo", {8, 8, 100, 21}, 0},
    {LAYOUT_CONTROL(Cells), "GridDemo", {8, 36, 260, 120}, 1,
        {.columns = 3, .rows = 4, .columnWidth = 70, .rowHeight = 18}},
    {LAYOUT_CONTROL(After), "GridDemo", {8, 164, 100, 21}, 2},
};

TGridForm::TGridForm()
{
    static const TFormLayout<TGridForm> layout
        = {.properties = {.name = u"GridDemo", .caption = u"表", .clientSize = {276, 196}, .visible = true}};
    buildForm(*this, static_cast<const TGridControls &>(*this), layout,
        std::span<const TControlRow<TGridForm>>(gridRows));
}

// Keys held down while a test sends messages, as the thread's keyboard state tells them.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        GetKeyboardState(m_saved);
        BYTE state[256];
        std::copy(std::begin(m_saved), std::end(m_saved), state);
        for (int key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(m_saved); }
    HeldKeys(const HeldKeys &) = delete;
    HeldKeys &operator=(const HeldKeys &) = delete;

private:
    BYTE m_saved[256] = {};
};

// A shown grid form, each data cell holding its column and row ("1,2"), the grid focused.
class GridTest : public Win32Forms {
protected:
    GridTest()
    {
        form.Show();
        for (int row = 1; row < form.Cells->RowCount(); ++row)
            for (int column = 0; column < form.Cells->ColCount(); ++column)
                form.Cells->SetCells(column, row, cellName(column, row));
        SetFocus(list);
    }

    static std::u16string cellName(int column, int row)
    {
        return std::u16string {char16_t(u'0' + column), u',', char16_t(u'0' + row)};
    }
    // A key pressed, or characters typed, in the window that has the focus.
    static void press(WPARAM key) { SendMessageW(GetFocus(), WM_KEYDOWN, key, 0); }
    static void type(std::wstring_view text)
    {
        for (wchar_t c : text)
            SendMessageW(GetFocus(), WM_CHAR, c, 0);
    }
    // The editor while it is open, null otherwise.
    HWND editor() const
    {
        HWND edit = FindWindowExW(list, nullptr, L"Edit", nullptr);
        return edit && IsWindowVisible(edit) ? edit : nullptr;
    }
    // The cell's place in the list's client area, as the list tells it.
    RECT cellPlace(int column, int row) const
    {
        RECT r {};
        r.top = column;
        r.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
        SendMessageW(list, LVM_GETSUBITEMRECT, WPARAM(row - 1), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    LPARAM pointIn(int column, int row) const
    {
        const RECT r = cellPlace(column, row);
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void click(int column, int row) const
    {
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, pointIn(column, row));
        SendMessageW(list, WM_LBUTTONUP, 0, pointIn(column, row));
    }
    // The current cell, by the editor that F2 opens on it and Esc closes: its text.
    std::u16string currentCell()
    {
        press(VK_F2);
        const std::u16string text = editor() ? textOf(editor()) : u"(no editor)";
        press(VK_ESCAPE);
        return text;
    }
    int selectedRows() const { return int(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0)); }

    grid::TGridForm form;
    HWND list = win32Window(*form.Cells);
};

} // namespace grid

} // namespace

using grid::GridTest;
using grid::HeldKeys;

TEST_F(GridTest, EachOfTheUsersWaysToEditACellOpensTheEditorOverIt)
{
    const struct {
        const char *name;
        std::function<void()> open;
        std::u16string text; // the editor's
        DWORD selectedFrom; // to the text's end
    } cases[] = {
        {"F2", [] { press(VK_F2); }, u"1,2", 0},
        {"Enter", [] { press(VK_RETURN); }, u"1,2", 0},
        {"a typed character, which starts the text", [] { type(L"令"); }, u"令", 1},
        {"an input method starting to compose, its text to come in place of the selected one",
            [] { SendMessageW(GetFocus(), WM_IME_STARTCOMPOSITION, 0, 0); }, u"1,2", 0},
        {"a double click",
            [this] {
                SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, pointIn(1, 2));
                SendMessageW(list, WM_LBUTTONUP, 0, pointIn(1, 2));
            },
            u"1,2", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(1, 2);
        c.open();
        HWND edit = editor();
        ASSERT_TRUE(edit);
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(textOf(edit), c.text);
        DWORD from = 0, to = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, c.selectedFrom);
        EXPECT_EQ(to, DWORD(c.text.size()));
        // Over the cell, inside it.
        RECT place {};
        GetWindowRect(edit, &place);
        MapWindowPoints(HWND_DESKTOP, list, reinterpret_cast<POINT *>(&place), 2);
        const RECT cell = cellPlace(1, 2);
        EXPECT_GE(place.left, cell.left);
        EXPECT_LE(place.right, cell.right);
        EXPECT_GE(place.top, cell.top);
        EXPECT_LE(place.bottom, cell.bottom);
        press(VK_ESCAPE);
        EXPECT_FALSE(editor());
        EXPECT_EQ(GetFocus(), list);
    }
    EXPECT_EQ(form.Cells->Cells(1, 2), u"1,2");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, EnterWritesTheEditedTextIntoTheCellAndEscDropsIt)
{
    // Down and Right from the first cell reach the second row's second cell.
    press(VK_DOWN);
    press(VK_RIGHT);
    press(VK_F2);
    ASSERT_TRUE(editor());
    SendMessageW(editor(), EM_SETSEL, 0, -1);
    type(L"大正");
    press(VK_RETURN);
    EXPECT_FALSE(editor());
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(form.Cells->Cells(1, 2), u"大正");
    // The list draws the cell's new text.
    wchar_t text[32] = {};
    LVITEMW item {};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), L"大正");

    type(L"昭和");
    press(VK_ESCAPE);
    EXPECT_FALSE(editor());
    EXPECT_EQ(form.Cells->Cells(1, 2), u"大正");
    // The ending keys' characters do not reach the field's text.
    press(VK_F2);
    type(L"\t\r\x1b");
    EXPECT_EQ(textOf(editor()), u"大正");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, TheKeysMoveTheCurrentCellAndTabGoesRoundTheCells)
{
    const struct {
        const char *name;
        std::initializer_list<int> held;
        WPARAM key;
        int fromColumn, fromRow;
        std::u16string reached;
    } cases[] = {
        {"Right", {}, VK_RIGHT, 0, 1, u"1,1"},
        {"Right at the last column", {}, VK_RIGHT, 2, 1, u"2,1"},
        {"Left", {}, VK_LEFT, 2, 2, u"1,2"},
        {"Left at the first column", {}, VK_LEFT, 0, 2, u"0,2"},
        {"Down", {}, VK_DOWN, 1, 1, u"1,2"},
        {"Up", {}, VK_UP, 1, 3, u"1,2"},
        {"Home: the row's first cell", {}, VK_HOME, 2, 2, u"0,2"},
        {"End: the row's last cell", {}, VK_END, 0, 2, u"2,2"},
        {"Ctrl+Home: the grid's first cell", {VK_CONTROL}, VK_HOME, 2, 3, u"0,1"},
        {"Ctrl+End: the grid's last cell", {VK_CONTROL}, VK_END, 0, 1, u"2,3"},
        {"Tab", {}, VK_TAB, 0, 1, u"1,1"},
        {"Tab at a row's end: the next row", {}, VK_TAB, 2, 1, u"0,2"},
        {"Tab at the last cell: round to the first", {}, VK_TAB, 2, 3, u"0,1"},
        {"Shift+Tab", {VK_SHIFT}, VK_TAB, 1, 2, u"0,2"},
        {"Shift+Tab at a row's start: the row before", {VK_SHIFT}, VK_TAB, 0, 2, u"2,1"},
        {"Shift+Tab at the first cell: round to the last", {VK_SHIFT}, VK_TAB, 0, 1, u"2,3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(c.fromColumn, c.fromRow);
        ASSERT_EQ(currentCell(), cellName(c.fromColumn, c.fromRow));
        {
            HeldKeys held(c.held);
            press(c.key);
        }
        EXPECT_EQ(GetFocus(), list);
        EXPECT_EQ(currentCell(), c.reached);
        EXPECT_EQ(selectedRows(), 1);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, TabPassesTheFormsMessageLoopToTheGridAndCtrlTabLeavesIt)
{
    HWND window = win32Window(form);
    MSG tab {list, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(window, &tab));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(currentCell(), u"1,1");

    const struct {
        const char *name;
        std::initializer_list<int> held;
        HWND reached;
    } cases[] = {
        {"Ctrl+Tab: the next control", {VK_CONTROL}, win32Window(*form.After)},
        {"Ctrl+Shift+Tab: the one before", {VK_CONTROL, VK_SHIFT}, win32Window(*form.Before)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool editing : {false, true}) {
            SCOPED_TRACE(editing ? "from the editor" : "from the grid");
            SetFocus(list);
            if (editing) {
                press(VK_F2);
                type(L"x");
            }
            {
                HeldKeys held(c.held);
                press(VK_TAB);
            }
            EXPECT_EQ(GetFocus(), c.reached);
            EXPECT_FALSE(editor());
        }
    }
    // The edit left by Ctrl+Tab was kept.
    EXPECT_EQ(form.Cells->Cells(1, 1), u"x");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, TabInTheEditorWritesTheCellAndEditsTheNextOne)
{
    click(2, 1);
    press(VK_F2);
    type(L"明治");
    press(VK_TAB);
    EXPECT_EQ(form.Cells->Cells(2, 1), u"明治");
    ASSERT_TRUE(editor());
    EXPECT_EQ(GetFocus(), editor());
    EXPECT_EQ(textOf(editor()), u"0,2");
    type(L"大正");
    {
        HeldKeys held({VK_SHIFT});
        press(VK_TAB);
    }
    EXPECT_EQ(form.Cells->Cells(0, 2), u"大正");
    ASSERT_TRUE(editor());
    EXPECT_EQ(textOf(editor()), u"明治");
    // Down writes the cell too, and moves without editing.
    type(L"昭和");
    press(VK_DOWN);
    EXPECT_FALSE(editor());
    EXPECT_EQ(form.Cells->Cells(2, 1), u"昭和");
    EXPECT_EQ(currentCell(), u"2,2");
    EXPECT_TRUE(errors.empty());
}

// Up and Down end an edit as they end it in the list: the cell written, the row above or below
// current; at the first or the last row the cell stays current.
TEST_F(GridTest, UpAndDownInTheEditorWriteTheCellAndMoveWithinTheGrid)
{
    const struct {
        const char *name;
        WPARAM key;
        int column, row;
        int reachedRow;
    } cases[] = {
        {"Down", VK_DOWN, 1, 2, 3},
        {"Up", VK_UP, 1, 2, 1},
        {"Down on the last row", VK_DOWN, 2, 3, 3},
        {"Up on the first row", VK_UP, 0, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(c.column, c.row);
        press(VK_F2);
        type(L"元");
        press(c.key);
        EXPECT_FALSE(editor());
        EXPECT_EQ(GetFocus(), list);
        EXPECT_EQ(form.Cells->Cells(c.column, c.row), u"元");
        form.Cells->SetCells(c.column, c.row, cellName(c.column, c.row));
        // The list's own current row, which the editor would otherwise fall back from to the first.
        EXPECT_EQ(int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED)), c.reachedRow - 1);
        EXPECT_EQ(currentCell(), cellName(c.column, c.reachedRow));
        EXPECT_EQ(selectedRows(), 1);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, TheEditIsWrittenWhenTheUserLeavesItOrTheGridChanges)
{
    const struct {
        const char *name;
        std::function<void()> leave;
    } cases[] = {
        {"the focus to another control, where it stays",
            [this] {
                SetFocus(win32Window(*form.After));
                EXPECT_EQ(GetFocus(), win32Window(*form.After));
            }},
        {"a click on another cell", [this] { click(0, 3); }},
        {"the list scrolled", [this] { SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0); }},
        {"the wheel", [this] { SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }},
        {"a column resized by its header",
            [this] {
                HDITEMW width {};
                width.mask = HDI_WIDTH;
                width.cxy = 90;
                SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_SETITEMW, 1,
                    reinterpret_cast<LPARAM>(&width));
            }},
        {"the grid resized with its window", [this] { form.Cells->SetBounds(8, 36, 240, 110); }},
        {"more rows by the program", [this] { form.Cells->SetRowCount(6); }},
        {"the grid hidden", [this] { form.Cells->SetVisible(false); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.Cells->SetVisible(true);
        SetFocus(list);
        click(1, 1);
        press(VK_F2);
        type(L"元年");
        c.leave();
        EXPECT_FALSE(editor());
        EXPECT_EQ(form.Cells->Cells(1, 1), u"元年");
        form.Cells->SetCells(1, 1, u"1,1");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, AProgramsWriteDuringAnEditKeepsBothTextsUntilTheUserDecides)
{
    const struct {
        const char *name;
        bool typed; // the user changed the editor's text before the write
        WPARAM ending;
        std::u16string editorAfterWrite, cellAfterEnd;
    } cases[] = {
        {"unchanged text follows the write", false, VK_RETURN, u"平成", u"平成"},
        {"typed text stays, Enter writes it over", true, VK_RETURN, u"令和", u"令和"},
        {"typed text stays, Esc leaves the write", true, VK_ESCAPE, u"令和", u"平成"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.Cells->SetCells(1, 2, u"1,2");
        click(1, 2);
        press(VK_F2);
        if (c.typed)
            type(L"令和");
        form.Cells->SetCells(1, 2, u"平成");
        form.Cells->SetCells(0, 2, u"他"); // another cell: written at once
        EXPECT_EQ(form.Cells->Cells(1, 2), u"平成");
        EXPECT_EQ(form.Cells->Cells(0, 2), u"他");
        ASSERT_TRUE(editor());
        EXPECT_EQ(textOf(editor()), c.editorAfterWrite);
        press(c.ending);
        EXPECT_EQ(form.Cells->Cells(1, 2), c.cellAfterEnd);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, RowsAreSelectedInRangesAndColumnsResizedByTheHeader)
{
    EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_SINGLESEL);
    click(0, 1);
    {
        HeldKeys held({VK_SHIFT});
        press(VK_DOWN);
        press(VK_DOWN);
    }
    EXPECT_EQ(selectedRows(), 3);
    // Shift with Right keeps the range; Tab makes the one cell's row the selection.
    {
        HeldKeys held({VK_SHIFT});
        press(VK_RIGHT);
    }
    EXPECT_EQ(selectedRows(), 3);
    EXPECT_EQ(currentCell(), u"1,3");
    press(VK_TAB);
    EXPECT_EQ(selectedRows(), 1);

    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDITEMW width {};
    width.mask = HDI_WIDTH;
    width.cxy = 120;
    SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&width));
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 120);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridTest, TheCurrentCellIsFramedInTheSelectionsColourWhileTheGridHasTheFocus)
{
    click(1, 2);
    UpdateWindow(list);
    const RECT cell = cellPlace(1, 2);
    const RECT other = cellPlace(2, 2);
    HDC dc = GetDC(list);
    const COLORREF frame = GetPixel(dc, cell.left + 1, (cell.top + cell.bottom) / 2);
    const COLORREF inside = GetPixel(dc, cell.right - 4, (cell.top + cell.bottom) / 2);
    const COLORREF beside = GetPixel(dc, other.right - 4, (other.top + other.bottom) / 2);
    ReleaseDC(list, dc);
    EXPECT_EQ(frame, GetSysColor(COLOR_HIGHLIGHT));
    // Inside, the window's colour, in a row otherwise drawn selected.
    EXPECT_EQ(inside, GetSysColor(COLOR_WINDOW));
    EXPECT_NE(beside, GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(errors.empty());
}

namespace {

// What a list hears of a drag of its scroll thumb: its top row each time the thumb moves, and
// whether the drag ended.
struct ThumbDrag {
    std::vector<int> tops;
    bool ended = false;
};

LRESULT CALLBACK noteThumbDrag(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR drag)
{
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    auto &noted = *reinterpret_cast<ThumbDrag *>(drag);
    if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBTRACK)
        noted.tops.push_back(int(SendMessageW(window, LVM_GETTOPINDEX, 0, 0)));
    else if (message == WM_VSCROLL && LOWORD(wParam) == SB_ENDSCROLL)
        noted.ended = true;
    return result;
}

// The pointer moved to a place on the screen, pressing or releasing the left button.
void sendPointer(DWORD flags, POINT at)
{
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

} // namespace

TEST_F(GridTest, TheRowsFollowTheScrollThumbWhileItIsDragged)
{
    form.Cells->SetRowCount(200);
    UpdateWindow(list);
    SCROLLBARINFO bar {};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
    const POINT thumb {(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2,
        bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};

    // The input goes into the queue; the scroll bar's drag runs in the list's own loop.
    ThumbDrag drag;
    SetWindowSubclass(list, noteThumbDrag, 1, reinterpret_cast<DWORD_PTR>(&drag));
    sendPointer(0, thumb);
    sendPointer(MOUSEEVENTF_LEFTDOWN, thumb);
    for (int dy = 5; dy <= 40; dy += 5)
        sendPointer(0, {thumb.x, thumb.y + dy});
    sendPointer(MOUSEEVENTF_LEFTUP, {thumb.x, thumb.y + 40});
    const bool ended = eventually([&] { return drag.ended; });
    RemoveWindowSubclass(list, noteThumbDrag, 1);

    EXPECT_TRUE(ended) << "the scroll bar's drag never ended";
    ASSERT_FALSE(drag.tops.empty());
    EXPECT_GT(drag.tops.back(), 0);
    EXPECT_TRUE(std::is_sorted(drag.tops.begin(), drag.tops.end()));
    EXPECT_TRUE(errors.empty());
}

// Ctrl+C and Ctrl+Insert copy the current cell's text, as the grid shows it, to the clipboard.
TEST_F(GridTest, CtrlCCopiesTheCurrentCell)
{
    const auto clipboardText = [&] {
        std::u16string text = u"(nothing)";
        if (!OpenClipboard(list))
            return std::u16string(u"(clipboard busy)");
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = reinterpret_cast<const char16_t *>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    };
    form.Cells->SetCells(1, 2, u"孝昭天皇");
    press(VK_DOWN);
    press(VK_RIGHT);
    {
        HeldKeys held({VK_CONTROL});
        press('C');
    }
    EXPECT_EQ(clipboardText(), u"孝昭天皇");
    press(VK_RIGHT);
    {
        HeldKeys held({VK_CONTROL});
        press(VK_INSERT);
    }
    EXPECT_EQ(clipboardText(), u"2,2");
    // C alone types into the cell; nothing is copied.
    press('C');
    EXPECT_EQ(clipboardText(), u"2,2");
    EXPECT_TRUE(errors.empty());
}

namespace {

// The presses of the left button that the thread took from its queue, in any message loop.
int s_buttonPresses = 0;

LRESULT CALLBACK noteButtonPress(int code, WPARAM removed, LPARAM message)
{
    if (code == HC_ACTION && removed == PM_REMOVE
        && reinterpret_cast<const MSG *>(message)->message == WM_LBUTTONDOWN)
        ++s_buttonPresses;
    return CallNextHookEx(nullptr, code, removed, message);
}

// The era combo box of a shown demo form, its items 明治 大正 昭和 平成, with a candidate list
// of two eras and a note for any text typed.
class CandidateListTest : public Win32Forms {
protected:
    CandidateListTest()
    {
        form.Show();
        form.Era->SetItems({u"明治", u"大正", u"昭和", u"平成"});
        form.Era->SetText(u"");
        form.Era->OnCandidates = [](std::u16string_view text, TCandidateLines &lines) {
            if (!text.empty())
                lines = {{u"明治  1868年", 0}, {u"昭和  1926年", 2}, {u"ほか 2件"}};
        };
        form.Era->OnKeyPress = [this](char16_t &key) { typed.push_back(key); };
        combo = win32Window(*form.Era);
        COMBOBOXINFO info {};
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo, &info);
        field = info.hwndItem;
        SetFocus(field);
    }

    void type(std::u16string_view text)
    {
        for (char16_t c : text)
            SendMessageW(field, WM_CHAR, c, 0);
    }
    // A key pressed as Windows sends it: the key, then the character that TranslateMessage makes.
    void press(WPARAM key)
    {
        SendMessageW(field, WM_KEYDOWN, key, 1);
        if (key == VK_RETURN || key == VK_ESCAPE)
            SendMessageW(field, WM_CHAR, key, 1);
        SendMessageW(field, WM_KEYUP, key, 1 | (3u << 30));
    }

    // The candidate list's popup, owned by the form; null before it is first shown.
    HWND popup() const
    {
        for (HWND window = FindWindowExW(nullptr, nullptr, L"NenrinCandidates", nullptr); window;
             window = FindWindowExW(nullptr, window, L"NenrinCandidates", nullptr))
            if (GetWindow(window, GW_OWNER) == win32Window(form))
                return window;
        return nullptr;
    }
    HWND list() const { return GetWindow(popup(), GW_CHILD); }
    bool shown() const { return popup() && IsWindowVisible(popup()); }
    std::vector<std::u16string> lines() const
    {
        std::vector<std::u16string> shownLines;
        if (!shown())
            return shownLines;
        const int count = int(SendMessageW(list(), LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            wchar_t text[64] = {};
            SendMessageW(list(), LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text));
            shownLines.emplace_back(text, text + wcslen(text));
        }
        return shownLines;
    }
    int highlighted() const { return int(SendMessageW(list(), LB_GETCURSEL, 0, 0)); }
    void clickLine(int row)
    {
        RECT line {};
        SendMessageW(list(), LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&line));
        MapWindowPoints(list(), HWND_DESKTOP, reinterpret_cast<POINT *>(&line), 2);
        clickOnScreen(middleOf(line));
    }
    // A click of the mouse where the user clicks, on the screen, through the system's input;
    // returns once the press has reached the window there and all that it set off is handled.
    // (The release goes where the pointer is then: to no window of the test when the press
    // closed the list.)
    static void clickOnScreen(POINT place)
    {
        SetCursorPos(place.x, place.y);
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, noteButtonPress, nullptr, GetCurrentThreadId());
        const int pressed = s_buttonPresses;
        SendInput(2, click, sizeof(INPUT));
        EXPECT_TRUE(eventually([&] { return s_buttonPresses > pressed; }))
            << "the click at (" << place.x << ", " << place.y << ") reached no window of the test";
        UnhookWindowsHookEx(hook);
    }
    static POINT middleOf(const RECT &r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    RECT rectOf(HWND window) const
    {
        RECT r {};
        GetWindowRect(window, &r);
        return r;
    }

    TDemoForm form;
    HWND combo = nullptr;
    HWND field = nullptr;
    std::u16string typed;
};

} // namespace

TEST_F(CandidateListTest, TypingShowsTheLinesUnderTheFieldAndTheFieldKeepsTheFocus)
{
    EXPECT_FALSE(shown());
    type(u"め");
    ASSERT_TRUE(shown());
    EXPECT_EQ(lines(), (std::vector<std::u16string> {u"明治  1868年", u"昭和  1926年", u"ほか 2件"}));
    EXPECT_EQ(highlighted(), -1);
    EXPECT_EQ(form.Era->Text(), u"め");
    EXPECT_EQ(textOf(popup()), u"候補 2件 ほか 2件");
    EXPECT_EQ(windowName(popup()), u"EraCandidates");

    const RECT box = rectOf(combo), below = rectOf(popup());
    EXPECT_EQ(below.top, box.bottom);
    EXPECT_EQ(below.left, box.left);
    EXPECT_EQ(below.right, box.right);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(GetActiveWindow(), win32Window(form));
    EXPECT_TRUE(GetWindowLongPtrW(popup(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);

    // Typing on lists again; emptying the field closes the list.
    type(u"い");
    EXPECT_TRUE(shown());
    EXPECT_EQ(form.Era->Text(), u"めい");
    SendMessageW(field, WM_CHAR, VK_BACK, 0);
    SendMessageW(field, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(form.Era->Text(), u"");
    EXPECT_FALSE(shown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(CandidateListTest, TheKeysMoveThroughTheListAndEnterPicksTheHighlightedEra)
{
    const struct {
        const char *name;
        std::vector<WPARAM> keys;
        std::u16string text; // in the field afterwards
        bool picked;
        std::u16string typed; // what reached OnKeyPress after the typed め
    } cases[] = {
        {"Down and Enter pick the first era", {VK_DOWN, VK_RETURN}, u"明治", true, u""},
        {"two Downs the second", {VK_DOWN, VK_DOWN, VK_RETURN}, u"昭和", true, u""},
        {"the highlight stops before the note", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, u"昭和",
            true, u""},
        {"Up from the second line goes back to the first", {VK_DOWN, VK_DOWN, VK_UP, VK_RETURN}, u"明治",
            true, u""},
        // Enter then goes on to the field, as the Enter search expects.
        {"Up above the first line highlights nothing", {VK_DOWN, VK_UP, VK_RETURN}, u"め", false, u"\r"},
        {"Enter with nothing highlighted", {VK_RETURN}, u"め", false, u"\r"},
        {"Escape closes without picking", {VK_DOWN, VK_ESCAPE}, u"め", false, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.Era->SetText(u"");
        type(u"め");
        ASSERT_TRUE(shown());
        typed.clear();
        const int changes = form.eraChanges;
        for (WPARAM key : c.keys)
            press(key);
        EXPECT_FALSE(shown());
        EXPECT_EQ(form.Era->Text(), c.text);
        EXPECT_EQ(form.eraChanges, changes + (c.picked ? 1 : 0));
        if (c.picked) {
            EXPECT_EQ(form.Era->Item(int(SendMessageW(combo, CB_GETCURSEL, 0, 0))), c.text);
        }
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(GetFocus(), field);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(CandidateListTest, AClickPicksAnEraAndANoteStaysShown)
{
    type(u"め");
    const int changes = form.eraChanges;
    clickLine(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(form.Era->Text(), u"め");
    EXPECT_EQ(form.eraChanges, changes);

    clickLine(1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(form.Era->Text(), u"昭和");
    EXPECT_EQ(form.eraChanges, changes + 1);
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(GetActiveWindow(), win32Window(form));
}

TEST_F(CandidateListTest, TheListClosesWhenTheFieldOrTheFormIsLeft)
{
    HWND window = win32Window(form);
    const struct {
        const char *name;
        std::function<void()> leave;
    } cases[] = {
        {"the focus goes to another control", [&] { SetFocus(win32Window(*form.EraName)); }},
        {"the form moves",
            [&] {
                const RECT r = rectOf(window);
                SetWindowPos(window, nullptr, r.left + 10, r.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }},
        {"the form loses the activation", [&] { SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0); }},
        {"the box's own list opens (Alt+Down)",
            [&] {
                SendMessageW(field, WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
                SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
            }},
        {"an input method starts composing", [&] { SendMessageW(field, WM_IME_STARTCOMPOSITION, 0, 0); }},
        // A label takes no focus: the click reaches the form, the focus stays in the field.
        {"a click on a label", [&] { clickOnScreen(middleOf(rectOf(win32Window(*form.NameLabel)))); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(field);
        form.Era->SetText(u"");
        type(u"め");
        ASSERT_TRUE(shown());
        c.leave();
        EXPECT_FALSE(shown());
        EXPECT_EQ(form.Era->Text(), u"め");
    }
}

TEST_F(CandidateListTest, TheListStaysInsideTheWorkAreaAboveAFieldAtItsBottom)
{
    RECT area {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    HWND window = win32Window(form);
    const RECT frame = rectOf(window), box = rectOf(combo);
    // The field's bottom 20 pixels above the work area's: no room for the list below.
    SetWindowPos(window, nullptr, area.right - (frame.right - frame.left) / 2,
        frame.top + (area.bottom - 20 - box.bottom), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    type(u"め");
    ASSERT_TRUE(shown());
    const RECT field = rectOf(combo), list = rectOf(popup());
    EXPECT_EQ(list.bottom, field.top);
    EXPECT_LE(list.right, area.right);
    EXPECT_GE(list.left, area.left);
    EXPECT_EQ(lines().size(), 3u);
}

// As many lines as the box's own drop-down list shows, 15, and a scroll bar past them: a short
// text lists 51 eras.
TEST_F(CandidateListTest, TheListShowsAtMostFifteenLinesAndScrollsToTheHighlightedOne)
{
    int count = 0;
    form.Era->OnCandidates = [&count](std::u16string_view, TCandidateLines &lines) {
        for (int i = 0; i < count; ++i)
            lines.push_back({u"年号 " + std::u16string(1, char16_t(u'0' + i % 10)), i % 4});
    };
    const struct {
        int lines;
        int shown;
    } cases[] = {{3, 3}, {14, 14}, {15, 15}, {16, 15}, {51, 15}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        count = c.lines;
        form.Era->SetText(u"");
        type(u"a");
        ASSERT_TRUE(shown());
        ASSERT_EQ(lines().size(), std::size_t(c.lines));
        RECT inside {};
        GetClientRect(list(), &inside);
        const int lineHeight = int(SendMessageW(list(), LB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(inside.bottom, c.shown * lineHeight);
        EXPECT_EQ(bool(GetWindowLongPtrW(list(), GWL_STYLE) & WS_VSCROLL), c.lines > c.shown);
        // Down to the last line brings it into view.
        for (int i = 0; i < c.lines; ++i)
            press(VK_DOWN);
        EXPECT_EQ(highlighted(), c.lines - 1);
        EXPECT_EQ(int(SendMessageW(list(), LB_GETTOPINDEX, 0, 0)), c.lines - c.shown);
        press(VK_ESCAPE);
        EXPECT_FALSE(shown());
    }
    EXPECT_TRUE(errors.empty());
}

namespace {

// The demo form as the application's main form.
TDemoForm *makeMainForm()
{
    TDemoForm *main = nullptr;
    Application->CreateForm(main);
    return main;
}

bool s_runStuck = false;

void CALLBACK endStuckRun(HWND, UINT, UINT_PTR, DWORD)
{
    s_runStuck = true;
    PostQuitMessage(0);
}

// Ends the message loop of a stuck test, one that still runs at the deadline; until it is
// destroyed.
class StuckRunEnds {
public:
    StuckRunEnds()
        : m_timer(SetTimer(nullptr, 0, stuckAfterMs, endStuckRun))
    {
        s_runStuck = false;
    }
    ~StuckRunEnds() { KillTimer(nullptr, m_timer); }
    StuckRunEnds(const StuckRunEnds &) = delete;
    StuckRunEnds &operator=(const StuckRunEnds &) = delete;

    static bool reached() { return s_runStuck; }

private:
    UINT_PTR m_timer;
};

// A break at the console, from a thread of its own as Windows calls the handler.
void CALLBACK breakAtConsole(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    std::thread([] { consoleEventReceived(CTRL_BREAK_EVENT); }).join();
}

} // namespace

TEST_F(Win32Forms, TheSessionsEndDestroysTheFormsBeforeTheMessageReturns)
{
    // Windows may end the process as soon as WM_ENDSESSION returns: by then the forms are gone.
    EXPECT_EXIT(
        {
            TDemoForm *main = makeMainForm();
            // Where the program writes its settings: after the session's end closed the window.
            main->OnDestroy = [window = win32Window(*main)] {
                std::fputs(
                    IsWindowVisible(window) ? "destroyed while shown\n" : "closed, then destroyed\n", stderr);
            };
            PostMessageW(win32Window(*main), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            PostMessageW(win32Window(*main), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            const StuckRunEnds stuck;
            Application->Run();
            std::fputs(stuck.reached() ? "the session's end left the program running\n"
                                       : "the run ended before the session's end ended the program\n",
                stderr);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "closed, then destroyed");
}

TEST_F(Win32Forms, ASessionThatGoesOnLeavesTheProgramRunning)
{
    TDemoForm *main = makeMainForm();
    HWND window = win32Window(*main);
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    PostMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    PostMessageW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    PostQuitMessage(0);
    Application->Run();
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(Win32Forms, ABreakAtTheConsoleClosesTheMainForm)
{
    TDemoForm *main = makeMainForm();
    HWND window = win32Window(*main);
    // Once the loop runs.
    SetTimer(nullptr, 0, 10, breakAtConsole);
    const StuckRunEnds stuck;
    Application->Run();
    EXPECT_FALSE(stuck.reached()) << "the break never ended the run";
    EXPECT_FALSE(IsWindowVisible(window));
}

namespace {

// The focus events that assistive technology hears in the process: the window and the child.
std::vector<std::pair<HWND, LONG>> s_focusEvents;

void CALLBACK noteFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG child, DWORD, DWORD)
{
    s_focusEvents.emplace_back(window, child);
}

// The events reach the hook as the thread takes its messages.
std::vector<std::pair<HWND, LONG>> takeFocusEvents()
{
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    return std::exchange(s_focusEvents, {});
}

} // namespace

TEST_F(CandidateListTest, AssistiveTechnologyHearsOfTheListAsIfItTookTheFocus)
{
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
        noteFocusEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    takeFocusEvents();
    type(u"め");
    ASSERT_TRUE(shown());
    using Events = std::vector<std::pair<HWND, LONG>>;
    const struct {
        const char *name;
        WPARAM key;
        Events heard;
    } steps[] = {
        {"the highlighted line", VK_DOWN, {{list(), 1}}},
        {"the next one", VK_DOWN, {{list(), 2}}},
        {"none past the last era", VK_DOWN, {}},
        {"back to the first", VK_UP, {{list(), 1}}},
        {"none highlighted: the list", VK_UP, {{list(), CHILDID_SELF}}},
        {"closed: the field", VK_ESCAPE, {{field, CHILDID_SELF}}},
    };
    EXPECT_EQ(takeFocusEvents(), (Events {{list(), CHILDID_SELF}}));
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        press(step.key);
        EXPECT_EQ(takeFocusEvents(), step.heard);
    }
    UnhookWinEvent(hook);
}

TEST_F(Win32Forms, ALabelTakesTheSizeOfEachLineOfItsCaptionInTheFormsFont)
{
    TDemoForm form;
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, japaneseFont());
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    const auto widthOf = [&](const std::wstring &text) {
        SIZE size {};
        GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &size);
        return int(size.cx);
    };
    const struct {
        const char *name;
        const char16_t *caption;
        int width, height;
    } cases[] = {
        {"one line", u"例: 慶応四年九月八日、H31.4.30。", widthOf(L"例: 慶応四年九月八日、H31.4.30。"),
            int(metrics.tmHeight)},
        // The access key's & takes no room.
        {"an access key", u"名前(&N)", widthOf(L"名前(N)"), int(metrics.tmHeight)},
        {"two lines", u"出力したデータは\n御自由にお使いください", widthOf(L"御自由にお使いください"),
            2 * int(metrics.tmHeight)},
    };
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.NameLabel->SetCaption(c.caption);
        const TRect bounds = form.NameLabel->peer().bounds();
        EXPECT_EQ(bounds.width, c.width);
        EXPECT_EQ(bounds.height, c.height);
    }
}

// Each window carries its control's or form's name, where another process can read it, until
// the window goes: the name's atom goes with the last window of that name.
TEST_F(Win32Forms, EveryWindowCarriesItsNameUntilItGoes)
{
    auto form = std::make_unique<TDemoForm>();
    const struct {
        HWND window;
        std::u16string name;
    } cases[] = {
        {win32Window(*form), u"Demo"},
        {win32Window(*form->Box), u"Box"},
        {win32Window(*form->NameLabel), u"NameLabel"},
        {win32Window(*form->EraName), u"EraName"},
        {win32Window(*form->Year), u"Year"},
        {win32Window(*form->Flag), u"Flag"},
        {win32Window(*form->Go), u"Go"},
        {win32Window(*form->Log), u"Log"},
        {win32Window(*form->Era), u"Era"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(windowName(c.window), c.name);
    }
    // A window made by the control itself, outside its table, has none.
    COMBOBOXINFO combo {};
    combo.cbSize = sizeof combo;
    GetComboBoxInfo(win32Window(*form->Era), &combo);
    EXPECT_EQ(windowName(combo.hwndItem), u"");

    form.reset();
    EXPECT_EQ(GlobalFindAtomW(L"EraName"), 0);
    EXPECT_EQ(GlobalFindAtomW(L"Demo"), 0);
}

namespace {

// Whether nothing of the window and its children is left to paint.
bool painted(HWND window)
{
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!painted(child))
            return false;
    return true;
}

} // namespace

// A label that grows or shrinks is drawn whole in its new size, and the group box that holds it
// fills what it no longer covers: nothing of the old caption stays on the screen.
TEST_F(Win32Forms, ALabelsOldCaptionLeavesNothingBehindInItsGroupBox)
{
    TDemoForm form;
    form.Show();
    ASSERT_TRUE(eventually([&] { return IsWindowVisible(win32Window(form)) && painted(win32Window(form)); }))
        << "the form was never on screen with all of it painted";
    HWND box = win32Window(*form.Box);
    HWND label = win32Window(*form.NameLabel);
    const auto drawnPixels = [&](const RECT &area) {
        RedrawWindow(win32Window(form), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        HDC dc = GetDC(box);
        int drawn = 0;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                drawn += GetPixel(dc, x, y) != GetSysColor(COLOR_BTNFACE);
        ReleaseDC(box, dc);
        return drawn;
    };
    const auto place = [&] {
        RECT r {};
        GetWindowRect(label, &r);
        MapWindowPoints(HWND_DESKTOP, box, reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    form.NameLabel->SetCaption(u"名前(&N)");
    RECT longer = place();
    form.NameLabel->SetCaption(u"名");
    const RECT shorter = place();
    ASSERT_LT(shorter.right, longer.right);
    longer.left = shorter.right;
    EXPECT_EQ(drawnPixels(longer), 0);
    // The caption grown back is drawn where the short one was not.
    form.NameLabel->SetCaption(u"名前(&N)");
    EXPECT_GT(drawnPixels(longer), 0);
    EXPECT_TRUE(errors.empty());
}

// Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the one
// before, round at the ends, from any control on the pages; a grid keeps Ctrl+Tab, and Tab alone
// is the form's.
TEST_F(Win32Forms, CtrlTabAndCtrlPageKeysStepThroughThePages)
{
    pages::TPagesForm form;
    form.Show();
    HWND tabs = win32Window(*form.Pages);
    HWND first = GetWindow(win32Window(*form.Calendar), GW_CHILD);
    const auto press = [](HWND at, WPARAM key, std::initializer_list<int> held) {
        HeldKeys keys(held);
        MSG message {at, WM_KEYDOWN, key, 0, 0, {}};
        return switchPageByKey(message);
    };
    const struct {
        const char *name;
        HWND at;
        WPARAM key;
        std::initializer_list<int> held;
        bool handled;
        int page;
    } cases[] = {
        {"Ctrl+Tab on the first page", first, VK_TAB, {VK_CONTROL}, true, 1},
        {"Ctrl+Tab on the last page goes round", tabs, VK_TAB, {VK_CONTROL}, true, 0},
        {"Ctrl+Shift+Tab goes round back", tabs, VK_TAB, {VK_CONTROL, VK_SHIFT}, true, 1},
        {"Ctrl+PageUp", win32Window(*form.Inner), VK_PRIOR, {VK_CONTROL}, true, 0},
        {"Ctrl+PageDown", first, VK_NEXT, {VK_CONTROL}, true, 1},
        {"Ctrl+Tab in a grid is the grid's", win32Window(*form.Table), VK_TAB, {VK_CONTROL}, false, 1},
        {"Ctrl+PageUp in a grid", win32Window(*form.Table), VK_PRIOR, {VK_CONTROL}, true, 0},
        {"Tab alone", first, VK_TAB, {}, false, 0},
        {"Ctrl+Alt+Tab", first, VK_TAB, {VK_CONTROL, VK_MENU}, false, 0},
    };
    int shows = form.secondShows;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = form.Pages->ActivePageIndex();
        EXPECT_EQ(press(c.at, c.key, c.held), c.handled);
        EXPECT_EQ(form.Pages->ActivePageIndex(), c.page);
        EXPECT_TRUE(IsWindowVisible(win32Window(c.page == 0 ? *form.First : *form.Second)));
        if (c.handled) {
            EXPECT_EQ(GetFocus(), tabs);
        }
        if (c.page == 1 && before != 1) {
            EXPECT_EQ(form.secondShows, ++shows);
        }
    }
    EXPECT_TRUE(errors.empty());
}
