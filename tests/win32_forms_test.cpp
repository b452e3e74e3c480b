// The Win32 front end in Windows' own controls, run under Wine: a form built from a layout
// table shows the program's writes in its windows, and the messages that the user's actions
// send fire the forms' events.

#include <application.h>
#include <layout.h>
#include <win32frontend.h>
#include <win32peers.h>
#include <windowname.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <initguid.h>
#include <oleacc.h>

#include <memory>
#include <stdexcept>
#include <string>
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

TEST(Win32SaveDialog, EachFilterGoesAsItsDescriptionAndItsPatterns)
{
    using namespace std::string_literals;
    const struct {
        const char *name;
        std::vector<std::u16string> filters;
        std::wstring expected;
    } cases[] = {
        {"the program's two, a description with parentheses of its own",
            {u"CSV形式(カンマ区切り) (*.csv)", u"すべてのファイル(*.*)"},
            L"CSV形式(カンマ区切り) (*.csv)\0*.csv\0すべてのファイル(*.*)\0*.*\0"s},
        {"several patterns", {u"テキスト (*.txt *.text)"}, L"テキスト (*.txt *.text)\0*.txt;*.text\0"s},
        {"no parentheses: the text is the pattern", {u"*.dat"}, L"*.dat\0*.dat\0"s},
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
