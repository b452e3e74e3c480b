// nenrin.exe in its real windows under Wine, driven from this process as a user drives it: a
// copy of the built program starts, its windows are found by their names, typed into and
// clicked, and what they show, what the program writes and what it reports is read back.

#include "support/win32program.h"

#include <windowname.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string title = "Nenrin Ver." NENRIN_VERSION;

std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string utf8(const std::u16string &text)
{
    if (text.empty())
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    std::string bytes(
        std::size_t(WideCharToMultiByte(CP_UTF8, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, wide, int(text.size()), bytes.data(), int(bytes.size()), nullptr, nullptr);
    return bytes;
}

// The first line of a multi-line edit's text.
std::string firstLine(HWND memo)
{
    const std::u16string text = textOf(memo);
    return utf8(text.substr(0, text.find(u"\r\n")));
}

// The texts of the static controls of a message box: its icon has none, its message is the one.
std::u16string messageOf(HWND box)
{
    std::u16string message;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"Static") == 0)
            message += textOf(child);
    }
    return message;
}

// The save dialog's file name field: an edit, or the edit of a combo box, as Windows' versions
// make it.
HWND fileNameField(HWND dialog)
{
    HWND name = GetDlgItem(dialog, 0x47c); // cmb13
    return name ? findChildOfClass(name, L"Edit") : GetDlgItem(dialog, 0x480); // edt1
}

} // namespace

// A fresh copy of the program for each test, started and waited for until its main window is
// on screen and idle.
class NenrinExe : public ::testing::Test {
protected:
    void launch()
    {
        program = std::make_unique<RunningProgram>(copy);
        ASSERT_TRUE(program->started()) << "CreateProcessW failed: " << GetLastError();
        main = program->waitForForm(u"FormMain");
        ASSERT_TRUE(main) << "no main window";
        ASSERT_TRUE(program->waitUntilIdle());
    }
    HWND control(const char16_t *name) const
    {
        HWND found = findControl(main, name);
        EXPECT_TRUE(found) << "no control " << utf8(name);
        return found;
    }
    // The control's text, in UTF-8 so that a failure shows it as it reads.
    std::string text(const char16_t *name) const { return utf8(textOf(control(name))); }
    // Shows the tab of that index as the arrow keys on the tabs do.
    void showTab(int index)
    {
        HWND tabs = control(u"PageControl1");
        while (int(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) < index)
            pressKey(tabs, VK_RIGHT);
        while (int(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) > index)
            pressKey(tabs, VK_LEFT);
        ASSERT_TRUE(settle(main)) << "the main window did not answer";
    }
    // Opens the era list window with the history tab's button: the window, or null.
    HWND openEraList()
    {
        showTab(1);
        PostMessageW(control(u"BtnShowCalData"), BM_CLICK, 0, 0);
        return program->waitForForm(u"FormColData");
    }
    // Opens the era list's save dialog with its output button: the dialog, or null.
    HWND openSaveDialog(HWND list) const
    {
        PostMessageW(findControl(list, u"BtnOutput"), BM_CLICK, 0, 0);
        return program->waitForDialog(list);
    }
    // Types the file's full name into the save dialog and presses its save button.
    static void saveAs(HWND dialog, const std::filesystem::path &file)
    {
        HWND name = fileNameField(dialog);
        EXPECT_TRUE(name) << "no file name field in the save dialog";
        typeInto(name, std::u16string(file.u16string()));
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }
    // The program's error report, the message box titled as the program is, once it shows; or null.
    HWND errorReport() const
    {
        HWND box = nullptr;
        eventually([&] {
            for (HWND window : program->windows())
                if (textOf(window) == u"Nenrin")
                    box = window;
            return box != nullptr;
        });
        return box;
    }
    // Closes the main window as its close box does, and waits for the program to end well.
    void closeProgram()
    {
        PostMessageW(main, WM_CLOSE, 0, 0);
        DWORD exitCode = 1;
        ASSERT_TRUE(program->waitForExit(exitCode)) << "the program did not end";
        EXPECT_EQ(exitCode, 0u);
    }

    ProgramCopy copy;
    std::unique_ptr<RunningProgram> program;
    HWND main = nullptr;
};

TEST_F(NenrinExe, StartsWithTheShippedDataUnderItsTitleOnItsThreeTabs)
{
    launch();
    ASSERT_TRUE(main);
    EXPECT_EQ(utf8(textOf(main)), title);
    RECT client {};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 465);
    EXPECT_EQ(client.bottom, 543);
    std::vector<std::string> tabs;
    for (const std::u16string &tab : tabTexts(program->process(), control(u"PageControl1")))
        tabs.push_back(utf8(tab));
    EXPECT_EQ(tabs, (std::vector<std::string> {"現代用", "歴史用", "日付"}));
    EXPECT_TRUE(IsWindowVisible(control(u"TabNormal")));
    // No error report: the main window is the program's one window.
    EXPECT_EQ(program->windows(), std::vector<HWND> {main});
    // The era data were read: the history tab's conversion starts at the table's first era.
    EXPECT_EQ(text(u"EditWaToSei"), "神武天皇元年 → 紀元前660年");
    closeProgram();
}

TEST_F(NenrinExe, TheModernTabConvertsWhatIsTypedEachWay)
{
    launch();
    ASSERT_TRUE(main);
    const struct {
        const char16_t *western;
        const char *eras[5]; // 明治, 大正, 昭和, 平成, 令和
    } westernCases[] = {
        {u"1989", {"122年", "78年", "64年", "元年", "--------"}},
        {u"2000", {"133年", "89年", "75年", "12年", "--------"}},
        {u"2019", {"152年", "108年", "94年", "31年", "元年"}},
    };
    const char16_t *const results[] = {u"resMeiji", u"resTaisyou", u"resSyouwa", u"resHeisei", u"resReiwa"};
    for (const auto &c : westernCases) {
        SCOPED_TRACE(utf8(c.western));
        typeInto(control(u"SpinSeiYear2"), c.western);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(text(results[i]), c.eras[i]) << utf8(results[i]);
    }
    const struct {
        const char16_t *era; // the radio button clicked
        const char16_t *year;
        const char *western;
    } eraCases[] = {
        {u"昭和", u"35", "1960年"},
        {u"明治", u"1", "1868年"},
        {u"平成", u"12", "2000年"},
    };
    HWND group = control(u"RadioGroup1");
    for (const auto &c : eraCases) {
        SCOPED_TRACE(utf8(c.era));
        HWND button = nullptr;
        for (HWND child = GetWindow(group, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (textOf(child) == c.era)
                button = child;
        ASSERT_TRUE(button);
        SendMessageW(button, BM_CLICK, 0, 0);
        typeInto(control(u"SpinWaYear2"), c.year);
        EXPECT_EQ(text(u"resAD"), c.western);
    }
    closeProgram();
}

TEST_F(NenrinExe, TheHistoryTabConvertsTheEraAndYearTyped)
{
    launch();
    ASSERT_TRUE(main);
    showTab(1);
    ASSERT_TRUE(IsWindowVisible(control(u"TabSheet1")));
    const struct {
        const char16_t *era; // typed whole into the picker's field, as its list shows it
        const char16_t *year;
        const char *western;
    } cases[] = {
        {u"明治[めいじ]", u"10", "明治10年 → 1877年"},
        {u"平成[へいせい]", u"1", "平成元年 → 1989年"},
        {u"天平[てんぴょう]", u"2", "天平2年 → 730年"},
    };
    HWND field = findChildOfClass(control(u"ComboWareki"), L"Edit");
    ASSERT_TRUE(field);
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8(c.era));
        typeInto(field, c.era);
        typeInto(control(u"SpinWaYear"), c.year);
        EXPECT_EQ(text(u"EditWaToSei"), c.western);
    }
    // The Western year lists the era of that year.
    typeInto(control(u"SpinSeiYear"), u"2000");
    EXPECT_EQ(text(u"MemoWaList"), "平成12年");
    closeProgram();
}

TEST_F(NenrinExe, TheDateTabConvertsDatesTypedIntoItsFields)
{
    launch();
    ASSERT_TRUE(main);
    showTab(2);
    ASSERT_TRUE(IsWindowVisible(control(u"TabDate")));
    const struct {
        const char16_t *year, *month, *day;
        const char *reading; // the first line of the 和暦 side
    } western[] = {
        {u"1989", u"1", u"7", "昭和64年1月7日"},
        {u"1989", u"1", u"8", "平成元年1月8日"},
        {u"1868", u"10", u"23", "明治元年9月8日"},
    };
    for (const auto &c : western) {
        SCOPED_TRACE(c.reading);
        typeInto(control(u"SpinDateSeiYear"), c.year);
        typeInto(control(u"SpinDateSeiMonth"), c.month);
        typeInto(control(u"SpinDateSeiDay"), c.day);
        EXPECT_EQ(firstLine(control(u"MemoDateSei")), c.reading);
    }
    // The free-form line fills the fields of its kind of date, which convert.
    const struct {
        const char16_t *typed;
        const char *note;
        const char16_t *memo;
        const char *converted;
    } lines[] = {
        {u"慶応四年九月八日", "和暦→西暦に読み込みました。", u"MemoDateWa", "1868年10月23日（金）"},
        {u"2019-05-01", "西暦→和暦に読み込みました。", u"MemoDateSei", "令和元年5月1日"},
    };
    for (const auto &c : lines) {
        SCOPED_TRACE(utf8(c.typed));
        typeInto(control(u"EditDateText"), c.typed);
        EXPECT_EQ(text(u"LabelDateTextNote"), c.note);
        EXPECT_EQ(firstLine(control(c.memo)), c.converted);
    }
    closeProgram();
}

// The era list window opens from the history tab, and its export goes through the save dialog:
// the file is the list as the window shows it (the years with 年), in code page 932.
TEST_F(NenrinExe, TheEraListExportsThroughTheSaveDialog)
{
    launch();
    ASSERT_TRUE(main);
    HWND list = openEraList();
    ASSERT_TRUE(list) << "no era list window";
    EXPECT_EQ(utf8(textOf(list)), "和暦情報一覧");

    HWND dialog = openSaveDialog(list);
    ASSERT_TRUE(dialog) << "no save dialog";
    EXPECT_EQ(utf8(textOf(dialog)), "名前を付けて保存");
    // The file types as the program describes them, in its order, the CSV one chosen.
    HWND types = GetDlgItem(dialog, 0x470); // cmb1
    ASSERT_TRUE(types) << "no file type box in the save dialog";
    std::vector<std::string> listed;
    for (int i = 0; i < int(SendMessageW(types, CB_GETCOUNT, 0, 0)); ++i) {
        std::wstring item(std::size_t(SendMessageW(types, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
        item.resize(
            std::size_t(SendMessageW(types, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item.data()))));
        listed.push_back(utf8(std::u16string(item.begin(), item.end())));
    }
    EXPECT_EQ(listed, (std::vector<std::string> {"CSV形式(カンマ区切り) (*.csv)", "すべてのファイル(*.*)"}));
    EXPECT_EQ(SendMessageW(types, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(utf8(textOf(fileNameField(dialog))), "和暦情報.csv");
    const std::filesystem::path out = copy.folder() / L"eras.csv";
    saveAs(dialog, out);
    ASSERT_TRUE(eventually([&] { return !IsWindow(dialog); })) << "the save dialog stayed";
    ASSERT_TRUE(settle(list)) << "the era list did not answer";

    std::string expected;
    const std::string data = readBytes(copy.dataFile(L"JapCalData.dat"));
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t end = data.find("\r\n", at);
        const std::string line = data.substr(at, end - at);
        const std::size_t comma = line.find(',');
        expected += line.substr(0, comma) + "\x94\x4e" + line.substr(comma) + "\r\n"; // 年
        at = end == std::string::npos ? data.size() : end + 2;
    }
    EXPECT_EQ(readBytes(out), expected);
    // No error report, and the list window is still there.
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(program->windows().size(), 2u);
    closeProgram();
}

// Saving over a file asks first, in Japanese: No goes back to the dialog and leaves the file as
// it was, Yes replaces it.
TEST_F(NenrinExe, SavingOverAFileAsksFirst)
{
    const std::filesystem::path out = copy.folder() / L"eras.csv";
    writeBytes(out, "kept\r\n");
    launch();
    ASSERT_TRUE(main);
    HWND list = openEraList();
    ASSERT_TRUE(list) << "no era list window";
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "no" : "yes");
        HWND dialog = openSaveDialog(list);
        ASSERT_TRUE(dialog) << "no save dialog";
        saveAs(dialog, out);
        HWND question = program->waitForDialog(dialog);
        ASSERT_TRUE(question) << "no question before replacing the file";
        // The system's question, in its language (Windows names the file; Wine may not).
        const std::u16string asked = messageOf(question);
        EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](char16_t c) { return c >= 0x3000; }))
            << "not in Japanese: " << utf8(asked);
        PostMessageW(GetDlgItem(question, answer), BM_CLICK, 0, 0);
        ASSERT_TRUE(eventually([&] { return !IsWindow(question); })) << "the question stayed";
        if (answer == IDNO) {
            EXPECT_TRUE(IsWindow(dialog)) << "No closed the save dialog";
            PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        }
        ASSERT_TRUE(eventually([&] { return !IsWindow(dialog); })) << "the save dialog stayed";
        ASSERT_TRUE(settle(list)) << "the era list did not answer";
        if (answer == IDNO) {
            EXPECT_EQ(readBytes(out), "kept\r\n");
        }
    }
    EXPECT_EQ(readBytes(out).substr(0, 6), "-660\x94\x4e"); // -660年, the list's first line
    EXPECT_EQ(program->windows().size(), 2u);
    closeProgram();
}

// The window's place and the tab shown are saved at the end and restored at the next start.
TEST_F(NenrinExe, TheSettingsWrittenAtTheEndAreReadAtTheNextStart)
{
    launch();
    ASSERT_TRUE(main);
    SetWindowPos(main, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    showTab(1);
    closeProgram();
    EXPECT_EQ(readBytes(copy.dataFile(L"setting.ini")),
        "[Window]\r\nLeft=300\r\nTop=200\r\n\r\n[Tab]\r\nIndex=1\r\n");

    launch();
    ASSERT_TRUE(main);
    RECT frame {};
    GetWindowRect(main, &frame);
    EXPECT_EQ(frame.left, 300);
    EXPECT_EQ(frame.top, 200);
    EXPECT_EQ(SendMessageW(control(u"PageControl1"), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(control(u"TabSheet1")));
    EXPECT_FALSE(IsWindowVisible(control(u"TabNormal")));
    closeProgram();
}

// A broken era data file is reported in a message box over the main window, naming the file and
// the line; after OK the program goes on, its first tab converting.
TEST_F(NenrinExe, ABrokenEraDataFileIsReportedAndTheProgramGoesOn)
{
    const struct {
        const char *name;
        std::string bytes;
        std::u16string reason;
    } cases[] = {
        // 1868,明治 in code page 932, without its reading.
        {"a line without its reading", "1868,\x96\xbe\x8e\xa1\r\n",
            u"1 行目「1868,明治」に読みの項目がありません"},
        {"an empty first line", "\r\n1868,\x96\xbe\x8e\xa1,\x82\xdf\x82\xa2\x82\xb6\r\n",
            u"の 1 行目が空です"},
        {"UTF-8", "1868,\xe6\x98\x8e\xe6\xb2\xbb,\xe3\x82\x81\xe3\x81\x84\xe3\x81\x98\r\n",
            u"1 行目に、シフトJIS (コードページ 932) として読めないバイトがあります"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(copy.dataFile(L"JapCalData.dat"), c.bytes);
        program = std::make_unique<RunningProgram>(copy);
        ASSERT_TRUE(program->started());
        HWND box = errorReport();
        ASSERT_TRUE(box) << "no error report";
        const std::u16string message = messageOf(box);
        EXPECT_NE(message.find(copy.dataFile(L"JapCalData.dat").u16string()), std::u16string::npos)
            << utf8(message);
        EXPECT_NE(message.find(c.reason), std::u16string::npos) << utf8(message);

        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(eventually([&] { return !IsWindow(box); })) << "the report stayed";
        main = program->waitForForm(u"FormMain");
        ASSERT_TRUE(main);
        typeInto(control(u"SpinSeiYear2"), u"1989");
        EXPECT_EQ(text(u"resHeisei"), "元年");
        closeProgram();
    }
}

// nenrin.exe copied alone, or started from inside the zip without unpacking it, has no data
// folder beside it: the report names the folder and says to unpack the zip first.
TEST_F(NenrinExe, WithoutItsDataFolderItSaysToUnpackTheZipFirst)
{
    std::filesystem::remove_all(copy.folder() / L"data");
    program = std::make_unique<RunningProgram>(copy);
    ASSERT_TRUE(program->started());
    HWND box = errorReport();
    ASSERT_TRUE(box) << "no error report";
    const std::u16string message = messageOf(box);
    EXPECT_NE(message.find(u"年号のデータ フォルダー " + (copy.folder() / L"data").u16string()
                  + u" を読めません: "
                    u"data フォルダーがありません。zip を展開してから nenrin.exe を起動してください。"),
        std::u16string::npos)
        << utf8(message);
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(eventually([&] { return !IsWindow(box); })) << "the report stayed";
    main = program->waitForForm(u"FormMain");
    ASSERT_TRUE(main);
    closeProgram();
}

// Enter in the history tab's picker finds the era from what was typed, a reading in kana or
// romaji or the era's name, puts it into the field and converts at once.
TEST_F(NenrinExe, TheHistoryTabsPickerFindsTheEraTypedOnEnter)
{
    launch();
    ASSERT_TRUE(main);
    showTab(1);
    typeInto(control(u"SpinWaYear"), u"10");
    const struct {
        const char16_t *typed;
        const char *picked;
        const char *western;
    } cases[] = {
        {u"めいじ", "明治[めいじ]", "明治10年 → 1877年"},
        {u"heisei", "平成[へいせい]", "平成10年 → 1998年"},
        {u"天平", "天平[てんぴょう]", "天平10年 → 738年"},
    };
    HWND field = findChildOfClass(control(u"ComboWareki"), L"Edit");
    ASSERT_TRUE(field);
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8(c.typed));
        typeInto(field, c.typed);
        pressKey(field, VK_RETURN, L'\r');
        EXPECT_EQ(text(u"ComboWareki"), c.picked);
        EXPECT_EQ(text(u"EditWaToSei"), c.western);
    }
    closeProgram();
}

// The names that the tests find the windows by are the controls' own, one window each, and no
// two differ in case alone (atoms compare without case). Every tab is shown first, since a tab
// builds its controls when first shown.
TEST_F(NenrinExe, EachNamedWindowOfAFormHasANameOfItsOwn)
{
    launch();
    ASSERT_TRUE(main);
    showTab(2);
    HWND list = openEraList();
    ASSERT_TRUE(list);
    const struct {
        HWND form;
        std::vector<std::string> someNames;
    } forms[] = {
        {main,
            {"PageControl1", "TabNormal", "RadioGroup1", "SpinWaYear2", "resAD", "ComboWareki", "MemoWaList",
                "BtnShowCalData", "EditDateText", "CheckDateGregorian", "MemoDateSei"}},
        {list, {"GridCalData", "ChkAllOut", "GrpOutEle", "BtnOutput", "Button1"}},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(utf8(windowName(f.form)));
        std::map<std::string, int> byCase;
        std::set<std::string> names;
        for (HWND window : descendants(f.form)) {
            const std::string name = utf8(windowName(window));
            if (name.empty())
                continue;
            std::string folded = name;
            std::transform(folded.begin(), folded.end(), folded.begin(),
                [](unsigned char c) { return char(std::tolower(c)); });
            ++byCase[folded];
            names.insert(name);
        }
        for (const auto &[folded, count] : byCase)
            EXPECT_EQ(count, 1) << folded;
        for (const std::string &name : f.someNames)
            EXPECT_TRUE(names.count(name)) << name;
    }
    closeProgram();
}
