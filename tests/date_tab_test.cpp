// The 日付 tab through its real widgets, with the shipped era table and start days: a date each
// way, the free-form line, the messages of dates that do not exist, the era picker's candidate
// list, and a start file that is missing or broken.

#include "files.h"
#include "program.h"

#include <codepage.h>
#include <currentyear.h>
#include <datetab.h>
#include <stringlist.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <string>

namespace {

struct Wareki {
    const char *era; // what is typed into the picker before Enter
    const char *year;
    const char *month;
    bool leap;
    const char *day;
};

struct Western {
    const char *year;
    const char *month;
    const char *day;
    bool gregorian = false;
};

QByteArray codePage932(const QString &text)
{
    return QByteArray::fromStdString(CodePage932::encode(text.toStdU16String()).value());
}

// A field of the process's memory in KiB (VmRSS, now; VmHWM, at its peak); -1 when there is none.
long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ':', 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Starts counting the peak anew from what the process holds now.
bool resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

const QColor red(250, 74, 37);

// The colour of a label's or a text box's text.
QColor textColor(QWidget *widget)
{
    return widget->palette().color(qobject_cast<QLabel *>(widget) ? QPalette::WindowText : QPalette::Text);
}

} // namespace

class DateTab : public ProgramTest {
protected:
    void SetUp() override
    {
        overrideToday(TToday {2025, 12, 17});
        useShippedDateFiles();
        start();
        ASSERT_EQ(errors, QStringList());
        openDateTab();
    }

    void openDateTab()
    {
        showTab(QStringLiteral("TabDate"));
        QWidget *window = findWidget(QStringLiteral("FormMain"));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QString text(const char *name) const { return textOf(findWidget(QString::fromUtf8(name))); }
    QStringList memo(const char *name) const { return text(name).split(u'\n'); }
    QComboBox *era() const { return find<QComboBox>(QStringLiteral("ComboDateEra")); }

    void setWareki(const Wareki &date)
    {
        commitInto(era(), QString::fromUtf8(date.era));
        pressKey(era(), Qt::Key_Return);
        typeInto(findWidget(QStringLiteral("SpinDateWaYear")), QString::fromUtf8(date.year));
        typeInto(findWidget(QStringLiteral("SpinDateWaMonth")), QString::fromUtf8(date.month));
        typeInto(findWidget(QStringLiteral("SpinDateWaDay")), QString::fromUtf8(date.day));
        setChecked("CheckDateWaLeap", date.leap);
    }

    void setWestern(const Western &date)
    {
        typeInto(findWidget(QStringLiteral("SpinDateSeiYear")), QString::fromUtf8(date.year));
        typeInto(findWidget(QStringLiteral("SpinDateSeiMonth")), QString::fromUtf8(date.month));
        typeInto(findWidget(QStringLiteral("SpinDateSeiDay")), QString::fromUtf8(date.day));
        setChecked("CheckDateGregorian", date.gregorian);
    }

    void setChecked(const char *name, bool checked)
    {
        if (find<QCheckBox>(QString::fromUtf8(name))->isChecked() != checked)
            clickControl(QString::fromUtf8(name));
    }

    // The fields that the free-form line filled: the era, year, month, 閏 and day of the 和暦
    // side, or the Western year, month and day.
    QString warekiFields() const
    {
        return QStringLiteral("%1 %2 %3%4 %5")
            .arg(text("ComboDateEra"), text("SpinDateWaYear"),
                find<QCheckBox>(QStringLiteral("CheckDateWaLeap"))->isChecked() ? QStringLiteral("閏")
                                                                                : QString(),
                text("SpinDateWaMonth"), text("SpinDateWaDay"));
    }
    QString westernFields() const
    {
        return QStringLiteral("%1-%2-%3")
            .arg(text("SpinDateSeiYear"), text("SpinDateSeiMonth"), text("SpinDateSeiDay"));
    }
};

TEST_F(DateTab, StartsAtTodayBothWays)
{
    EXPECT_EQ(warekiFields(), QStringLiteral("令和[れいわ] 7 12 17"));
    EXPECT_EQ(westernFields(), QStringLiteral("2025-12-17"));
    EXPECT_EQ(memo("MemoDateWa").value(0), QStringLiteral("2025年12月17日（水）"));
    EXPECT_EQ(memo("MemoDateSei").mid(0, 2),
        QStringList({QStringLiteral("令和7年12月17日"), QStringLiteral("令和七年十二月十七日")}));
}

TEST_F(DateTab, WarekiToWesternShowsTheDayWithItsWeekdayKanjiSexagenaryAndNumber)
{
    const struct {
        Wareki date;
        QStringList lines; // the memo's first lines
    } cases[] = {
        {{"慶応", "4", "9", false, "8"},
            {u"1868年10月23日（金）"_qs, u"明治元年9月8日"_qs, u"慶応4年9月8日"_qs, u"明治元年九月八日"_qs,
                u"慶応四年九月八日"_qs, u"年の干支 戊辰（つちのえたつ）　日の干支 壬午（みずのえうま）"_qs,
                u"ユリウス通日 2403629"_qs}},
        {{"明治", "5", "12", false, "2"}, {u"1872年12月31日（火）"_qs}},
        {{"元禄", "15", "12", false, "14"}, {u"1703年1月30日（火）"_qs}},
        // 天保 began in the lunisolar 12月 of the year that tables give as 1830.
        {{"天保", "1", "12", false, "10"}, {u"1831年1月23日（日）"_qs}},
        {{"元仁", "1", "7", true, "1"}, {u"ユリウス暦 1224年8月17日（土）／グレゴリオ暦 1224年8月24日"_qs}},
        {{"平成", "31", "4", false, "30"}, {u"2019年4月30日（火）"_qs}},
        {{"れいわ", "1", "5", false, "1"}, {u"2019年5月1日（水）"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.first().toStdString());
        setWareki(c.date);
        EXPECT_EQ(memo("MemoDateWa").mid(0, int(c.lines.size())), c.lines);
    }
}

TEST_F(DateTab, WesternToWarekiGivesEveryReadingTheEraInForceFirst)
{
    const struct {
        Western date;
        QStringList readings; // the memo's lines before its first kanji line
    } cases[] = {
        {{"1868", "10", "23"}, {u"明治元年9月8日"_qs, u"慶応4年9月8日"_qs}},
        {{"1868", "10", "22"}, {u"慶応4年9月7日"_qs, u"明治元年9月7日"_qs}},
        {{"1873", "1", "1"}, {u"明治6年1月1日"_qs}},
        {{"1989", "1", "7"}, {u"昭和64年1月7日"_qs}},
        {{"1989", "1", "8"}, {u"平成元年1月8日"_qs}},
        {{"1912", "7", "30"}, {u"大正元年7月30日"_qs}},
        {{"1926", "12", "25"}, {u"昭和元年12月25日"_qs}},
        {{"2019", "5", "1"}, {u"令和元年5月1日"_qs}},
        // Both courts, the southern first.
        {{"1350", "4", "4"},
            {u"南朝 正平5年2月27日"_qs, u"北朝 観応元年2月27日"_qs, u"北朝 貞和6年2月27日"_qs}},
        // The day before the Gregorian calendar, and the same number read as proleptic Gregorian.
        {{"1582", "10", "4"}, {u"天正10年9月18日"_qs}},
        {{"1582", "10", "15"}, {u"天正10年9月19日"_qs}},
        {{"1582", "10", "14", true}, {u"天正10年9月18日"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(westernFields().toStdString() + " -> " + c.readings.first().toStdString());
        setWestern(c.date);
        EXPECT_EQ(memo("MemoDateSei").mid(0, int(c.readings.size())), c.readings);
    }
    setWestern({"1582", "10", "4"});
    EXPECT_TRUE(
        memo("MemoDateSei").contains(u"ユリウス暦 1582年10月4日（木）／グレゴリオ暦 1582年10月14日"_qs));
}

TEST_F(DateTab, DatesThatDoNotExistAreNamedInTheTab)
{
    const struct {
        Wareki date;
        const char *message;
    } wareki[] = {
        {{"大政", "3", "1", false, "1"}, "「検索失敗」は和暦データの年号ではありません。"},
        {{"慶応", "4", "13", false, "1"}, "慶応4年13月はありません: 月は1から12までです。"},
        {{"慶応", "4", "5", true, "1"}, "慶応4年閏5月はありません: 慶応4年の閏月は閏4月です。"},
        {{"元禄", "14", "1", true, "1"}, "元禄14年閏1月はありません: 元禄14年に閏月はありません。"},
        {{"令和", "1", "5", true, "1"}, "1873年からの暦（新暦）に閏月はありません。"},
        {{"慶応", "4", "9", false, "30"}, "慶応4年9月は小の月で、29日までです。"},
        {{"明治", "5", "12", false, "3"}, "旧暦は明治5年12月2日（1872年12月31日）で終わり"},
        {{"允恭天皇", "33", "12", false, "1"},
            "暦のデータがないため日付は換算できません。年だけなら「歴史用」で換算できます。"},
    };
    for (const auto &c : wareki) {
        SCOPED_TRACE(c.message);
        setWareki(c.date);
        EXPECT_TRUE(text("MemoDateWa").contains(QString::fromUtf8(c.message)))
            << text("MemoDateWa").toStdString();
    }
    // A year past the end of its era converts, with a note.
    setWareki({"昭和", "65", "1", false, "1"});
    EXPECT_EQ(memo("MemoDateWa").first(), u"1990年1月1日（月）"_qs);
    EXPECT_EQ(memo("MemoDateWa").last(), u"昭和は昭和64年1月7日（1989年1月7日（土））までです。"_qs);

    const struct {
        Western date;
        const char *message;
    } western[] = {
        {{"1582", "10", "10"}, "ユリウス暦の1582年10月4日の翌日がグレゴリオ暦の1582年10月15日です。"},
        {{"400", "1", "1"},
            "445年1月24日（ユリウス暦）より前の日付は、暦のデータがないため和暦に換算できません。"},
        {{"2025", "2", "29"}, "2025年2月29日"},
    };
    for (const auto &c : western) {
        SCOPED_TRACE(c.message);
        setWestern(c.date);
        EXPECT_TRUE(text("MemoDateSei").contains(QString::fromUtf8(c.message)))
            << text("MemoDateSei").toStdString();
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(DateTab, TheFreeFormLineFillsTheFieldsOfItsKindOfDate)
{
    const struct {
        const char *typed;
        const char *wareki; // the 和暦 fields it fills, or nothing
        const char *western; // the Western fields it fills, or nothing
    } cases[] = {
        {"慶応四年九月八日", "慶応[けいおう] 4 9 8", nullptr},
        {"昭和64年1月7日", "昭和[しょうわ] 64 1 7", nullptr},
        {"H31.4.30", "平成[へいせい] 31 4 30", nullptr},
        {"R7/12/17", "令和[れいわ] 7 12 17", nullptr},
        {"㍻元年1月8日", "平成[へいせい] 1 1 8", nullptr},
        {"元仁元年閏七月朔日", "元仁[げんにん] 1 閏7 1", nullptr},
        {"天保元年十二月晦日", "天保[てんぽう] 1 12 30", nullptr},
        {"明治三十年五月十日", "明治[めいじ] 30 5 10", nullptr},
        {"暦応3年正月元日", "暦応（北朝）[りゃくおう] 3 1 1", nullptr},
        {"廿一年", nullptr, nullptr},
        {"1868-10-23", nullptr, "1868-10-23"},
        {"1868年10月23日", nullptr, "1868-10-23"},
        {"１９８９／１／７", nullptr, "1989-1-7"},
    };
    QLineEdit *line = find<QLineEdit>(QStringLiteral("EditDateText"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        setWareki({"明治", "1", "1", false, "1"});
        setWestern({"2000", "1", "1"});
        commitInto(line, QString::fromUtf8(c.typed));
        EXPECT_EQ(
            warekiFields(), c.wareki ? QString::fromUtf8(c.wareki) : QStringLiteral("明治[めいじ] 1 1 1"));
        EXPECT_EQ(westernFields(), c.western ? QString::fromUtf8(c.western) : QStringLiteral("2000-1-1"));
    }
    // The line's note says where the date went, or what cannot be read.
    commitInto(line, QStringLiteral("慶応四年九月八日"));
    EXPECT_EQ(text("LabelDateTextNote"), u"和暦→西暦に読み込みました。"_qs);
    EXPECT_EQ(memo("MemoDateWa").first(), u"1868年10月23日（金）"_qs);
    commitInto(line, QStringLiteral("1868-10-23"));
    EXPECT_EQ(text("LabelDateTextNote"), u"西暦→和暦に読み込みました。"_qs);
    EXPECT_EQ(memo("MemoDateSei").first(), u"明治元年9月8日"_qs);
    commitInto(line, QStringLiteral("明治"));
    EXPECT_TRUE(text("LabelDateTextNote").contains(u"「明治」"_qs))
        << text("LabelDateTextNote").toStdString();
    for (const char *withoutDay : {"慶応4年", "慶応4年9月"}) {
        SCOPED_TRACE(withoutDay);
        commitInto(line, QString::fromUtf8(withoutDay));
        EXPECT_EQ(text("LabelDateTextNote"),
            u"日付には年・月・日が要ります。年だけなら「歴史用」で換算できます。"_qs);
    }
    // 晦日 is the last day in the calendar that the Gregorian box chooses.
    setChecked("CheckDateGregorian", true);
    commitInto(line, QStringLiteral("1500年2月晦日"));
    EXPECT_EQ(westernFields(), QStringLiteral("1500-2-28"));
    EXPECT_EQ(memo("MemoDateSei").first(), u"明応9年1月20日"_qs);
    setChecked("CheckDateGregorian", false);
    commitInto(line, QStringLiteral("1500年2月晦日"));
    EXPECT_EQ(westernFields(), QStringLiteral("1500-2-29"));
    // A month out of range is shown as typed, not clamped to the field's bounds.
    commitInto(line, QStringLiteral("慶応4年13月1日"));
    EXPECT_EQ(text("SpinDateWaMonth"), QStringLiteral("13"));
    EXPECT_TRUE(text("MemoDateWa").contains(u"月は1から12までです。"_qs));
    EXPECT_EQ(errors, QStringList());
}

TEST_F(DateTab, ThePickerListsItsCandidatesAndEnterPicksAnEra)
{
    QComboBox *combo = era();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_Delete);
    QTest::keyClicks(combo, QStringLiteral("tenpyou"));
    auto *candidates = find<QListWidget>(QStringLiteral("ComboDateEraCandidates"));
    ASSERT_TRUE(candidates->isVisible());
    QStringList shown;
    for (int row = 0; row < candidates->count(); ++row)
        shown.append(candidates->item(row)->text());
    EXPECT_TRUE(shown.value(0).startsWith(u"天平[てんぴょう]"_qs)) << shown.join(u'|').toStdString();
    // Picking a line converts at once: 天平2年12月 lay in the Western year 731.
    typeInto(findWidget(QStringLiteral("SpinDateWaYear")), QStringLiteral("2"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_Delete);
    QTest::keyClicks(combo, QStringLiteral("tenpyou"));
    ASSERT_TRUE(candidates->isVisible());
    QTest::mouseClick(
        candidates->viewport(), Qt::LeftButton, {}, candidates->visualItemRect(candidates->item(0)).center());
    EXPECT_EQ(combo->currentText(), u"天平[てんぴょう]"_qs);
    EXPECT_EQ(memo("MemoDateWa").first(), u"ユリウス暦 731年1月29日（月）／グレゴリオ暦 731年2月2日"_qs);
    // Enter finds an era from its reading.
    commitInto(combo, QStringLiteral("しょうわ"));
    pressKey(combo, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), u"正和[しょうわ]"_qs);
}

// An error is red and says what is wrong, in the result box of its side and, for a date read from
// the line, in the line's note too; the box shows no result beside it.
TEST_F(DateTab, AnErrorIsRedAndLeavesNoResult)
{
    QLineEdit *line = find<QLineEdit>(QStringLiteral("EditDateText"));
    const struct {
        const char *typed;
        const char *memo;
        const char *message;
    } cases[] = {
        {"明治5年12月3日", "MemoDateWa", "旧暦は明治5年12月2日（1872年12月31日）で終わり"},
        {"2024/13/45", "MemoDateSei", "月は1から12までです。"},
        {"令和1234567年1月1日", "MemoDateWa", "和暦の年「1234567」は範囲外です: 1から999999までです。"},
        {"1234567/1/1", "MemoDateSei", "西暦年「1234567」は範囲外です: -999999から999999までです。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        commitInto(line, QStringLiteral("慶応四年九月八日"));
        commitInto(line, QStringLiteral("1868-10-23"));
        commitInto(line, QString::fromUtf8(c.typed));
        const QString message = QString::fromUtf8(c.message);
        auto *note = find<QLabel>(QStringLiteral("LabelDateTextNote"));
        EXPECT_TRUE(note->text().contains(message)) << note->text().toStdString();
        EXPECT_EQ(textColor(note), red);
        // The message alone, in red.
        QWidget *memo = findWidget(QString::fromUtf8(c.memo));
        EXPECT_EQ(textOf(memo).count(u'\n'), 0) << textOf(memo).toStdString();
        EXPECT_TRUE(textOf(memo).contains(message)) << textOf(memo).toStdString();
        EXPECT_EQ(textColor(memo), red);
    }
    // A date that converts is shown in the boxes' own colour again, and noted in blue.
    commitInto(line, QStringLiteral("慶応四年九月八日"));
    EXPECT_EQ(textColor(find<QLabel>(QStringLiteral("LabelDateTextNote"))), QColor(27, 98, 228));
    EXPECT_EQ(
        textColor(findWidget(QStringLiteral("MemoDateWa"))), QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(errors, QStringList());
}

// A value out of a field's bounds stays as typed when the user moves on: the date is an error,
// never the date of the bound. The 和暦 day's bound of 30 holds the arrow keys alone: from 1873
// on, a month may have 31 days.
TEST_F(DateTab, LeavingAFieldKeepsAValueOutOfItsBounds)
{
    const auto leave = [this](const char *name) {
        QWidget *field = findWidget(QString::fromUtf8(name));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
    };
    setWestern({"2024", "13", "45"});
    leave("SpinDateSeiMonth");
    leave("SpinDateSeiDay");
    EXPECT_EQ(westernFields(), QStringLiteral("2024-13-45"));
    EXPECT_TRUE(text("MemoDateSei").contains(u"月は1から12までです。"_qs))
        << text("MemoDateSei").toStdString();

    setWareki({"明治", "5", "11", false, "35"});
    leave("SpinDateWaDay");
    EXPECT_EQ(text("SpinDateWaDay"), QStringLiteral("35"));
    EXPECT_EQ(textColor(findWidget(QStringLiteral("MemoDateWa"))), red);

    setWareki({"令和", "7", "12", false, "31"});
    leave("SpinDateWaDay");
    EXPECT_EQ(memo("MemoDateWa").first(), u"2025年12月31日（水）"_qs);
    typeInto(findWidget(QStringLiteral("SpinDateWaDay")), QStringLiteral("30"));
    QTest::keyClick(findWidget(QStringLiteral("SpinDateWaDay")), Qt::Key_Up);
    EXPECT_EQ(text("SpinDateWaDay"), QStringLiteral("30"));
    EXPECT_EQ(errors, QStringList());
}

// The result boxes of every tab take no typing, pasting or input method's text; their text can
// be selected and copied.
TEST_F(DateTab, ResultBoxesAreReadOnlyAndCopyable)
{
    const struct {
        const char *tab, *box;
    } boxes[] = {
        {"TabSheet1", "EditWaToSei"},
        {"TabSheet1", "MemoWaList"},
        {"TabDate", "MemoDateWa"},
        {"TabDate", "MemoDateSei"},
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.box);
        showTab(QString::fromUtf8(b.tab));
        QWidget *box = findWidget(QString::fromUtf8(b.box));
        box->setFocus();
        const QString before = textOf(box);
        ASSERT_FALSE(before.isEmpty());
        EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
        QApplication::clipboard()->setText(QStringLiteral("貼り付け"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("明治"));
        QApplication::sendEvent(box, &committed);
        EXPECT_EQ(textOf(box), before);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), before);
        // The keys select part of it too: the first line.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        EXPECT_EQ(box->inputMethodQuery(Qt::ImCurrentSelection).toString(), before.section(u'\n', 0, 0));
    }
    EXPECT_EQ(errors, QStringList());
}

class DateTabFiles : public ProgramTest { };

// With no era of the table in force today (all begin later, or the clock is before the first),
// the tab opens, even as the tab saved to start on: the 和暦 fields are empty, with a note, and
// the Western side says that no era reads the day.
TEST_F(DateTabFiles, TodayWithoutAReadingLeavesTheWarekiFieldsEmpty)
{
    const struct {
        const char *era, *start;
        TToday today;
    } cases[] = {
        {"2030,未来,みらい", "未来,,2030,1,1\r\n", {2025, 12, 17}},
        {"2019,令和,れいわ", "令和,,2019,5,1\r\n", {2019, 4, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.era);
        overrideToday(c.today);
        writeEraFile({QString::fromUtf8(c.era)});
        writeDataFile(QStringLiteral("JapCalStart.dat"), codePage932(QString::fromUtf8(c.start)));
        writeDataFile(QStringLiteral("setting.ini"), "[Tab]\r\nIndex=2\r\n");
        start();
        EXPECT_EQ(find<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(), 2);
        for (const char *field : {"ComboDateEra", "SpinDateWaYear", "SpinDateWaMonth", "SpinDateWaDay"})
            EXPECT_EQ(textOf(findWidget(QString::fromUtf8(field))), QString()) << field;
        EXPECT_EQ(textOf(findWidget(QStringLiteral("MemoDateWa"))),
            u"今日に当たる和暦の日付は、和暦データにありません。年号と年・月・日を入れてください。"_qs);
        EXPECT_EQ(textOf(findWidget(QStringLiteral("MemoDateSei"))).split(u'\n').first(),
            u"この日に当たる和暦の日付は、和暦データにありません。"_qs);
        EXPECT_EQ(errors, QStringList());
        stop();
    }
}

// Without its start file, or with a broken one, the tab says which file and line; the other
// tabs work, and the tab reads the file again when it is shown again.
TEST_F(DateTabFiles, AMissingOrBrokenStartFileIsNamedAndTheOtherTabsWork)
{
    useShippedEraFile();
    start();
    showTab(QStringLiteral("TabDate"));
    EXPECT_TRUE(textOf(findWidget(QStringLiteral("MemoDateWa")))
                    .contains(dataPath(QStringLiteral("JapCalStart.dat"))))
        << textOf(findWidget(QStringLiteral("MemoDateWa"))).toStdString();
    showTab(QStringLiteral("TabSheet1"));
    EXPECT_EQ(textOf(findWidget(QStringLiteral("EditWaToSei"))), u"神武天皇元年 → 紀元前660年"_qs);
    stop();

    writeDataFile(QStringLiteral("JapCalStart.dat"), QByteArray("#\r\n\x91\xE5\x89\xBB,,645,6,x\r\n"));
    start();
    showTab(QStringLiteral("TabDate"));
    const QString message = textOf(findWidget(QStringLiteral("MemoDateSei")));
    EXPECT_TRUE(message.contains(dataPath(QStringLiteral("JapCalStart.dat")))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("2 行目"))) << message.toStdString();
    EXPECT_EQ(textOf(findWidget(QStringLiteral("SpinDateWaYear"))), QStringLiteral("1"));

    useShippedDateFiles();
    showTab(QStringLiteral("TabNormal"));
    showTab(QStringLiteral("TabDate"));
    EXPECT_FALSE(textOf(findWidget(QStringLiteral("MemoDateSei")))
                     .contains(dataPath(QStringLiteral("JapCalStart.dat"))));
    EXPECT_EQ(errors, QStringList());
}

// Lines that disagree with the era table, and a sixth field, are named with the file and the line
// in both result boxes.
TEST_F(DateTabFiles, StartFileMistakesNameTheFileAndTheLine)
{
    useShippedEraFile();
    const struct {
        const char *lines;
        const char *message;
    } cases[] = {
        {"大化,,645,6,19\r\n白雉,,650,2,15,白い雉\r\n",
            " の 2 行目: 「白雉,,650,2,15,白い雉」には項目が6つあります"},
        {"大化,,645,6,19\r\n消えた年号,,650,2,15\r\n",
            " の 2 行目: 年号「消えた年号」は和暦データにありません。"},
        {"天平感宝,,749,7,2\r\n天平勝宝,,749,4,14\r\n",
            " の 2 行目: 年号「天平勝宝」の始まりの日（天平勝宝元年4月14日）が、和暦データでその前にある年号"
            "「天平感宝」の始まりの日（天平感宝元年7月2日、1 行目）より前です。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        writeDataFile(QStringLiteral("JapCalStart.dat"), codePage932(QString::fromUtf8(c.lines)));
        start();
        showTab(QStringLiteral("TabDate"));
        const QString expected = dataPath(QStringLiteral("JapCalStart.dat")) + QString::fromUtf8(c.message);
        for (const char *name : {"MemoDateWa", "MemoDateSei"}) {
            EXPECT_TRUE(textOf(findWidget(QString::fromUtf8(name))).contains(expected))
                << name << ": " << textOf(findWidget(QString::fromUtf8(name))).toStdString();
        }
        // The note, too short for a path and a line, points to the boxes that name them.
        EXPECT_EQ(textOf(findWidget(QStringLiteral("LabelDateTextNote"))),
            u"年号の始まりの日を読めないため、日付は換算できません（下の欄を見てください）。"_qs);
        EXPECT_EQ(errors, QStringList());
        stop();
    }
}

// The sanitizers keep freed memory aside, beyond what the program holds.
#if defined(__SANITIZE_ADDRESS__)
#define NENRIN_PEAK_MEMORY_HOLDS false
#else
#define NENRIN_PEAK_MEMORY_HOLDS true
#endif

// Blank lines in the start file are passed over as they are read, never held: a file filled up
// to the size limit with line ends opens the tab within memory of the order of its size.
TEST_F(DateTabFiles, LineEndsFillingTheStartFileAreNotHeld)
{
    overrideToday(TToday {2025, 12, 17});
    useShippedDateFiles();
    {
        QFile file(dataPath(QStringLiteral("JapCalStart.dat")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(TStringList::MaxFileSize - file.size(), '\n'));
    }
    start();
    if (NENRIN_PEAK_MEMORY_HOLDS) {
        ASSERT_TRUE(resetPeakMemory());
    }
    const long before = statusKiB("VmRSS");
    showTab(QStringLiteral("TabDate"));
    EXPECT_EQ(textOf(findWidget(QStringLiteral("MemoDateSei"))).split(u'\n').first(), u"令和7年12月17日"_qs);
    EXPECT_EQ(errors, QStringList());
    if (NENRIN_PEAK_MEMORY_HOLDS) {
        ASSERT_GT(before, 0);
        EXPECT_LT(statusKiB("VmHWM") - before, 16 * TStringList::MaxFileSize / 1024)
            << before << " KiB before";
    }
}

// An era added to the era table converts dates once the start file gives its first day; until
// then the tab says that its start day is missing.
TEST_F(DateTabFiles, AnEraAddedToTheTableNeedsItsStartDay)
{
    writeEraFile({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1912,大正,たいしょう"),
        QStringLiteral("1926,昭和,しょうわ"), QStringLiteral("1989,平成,へいせい"),
        QStringLiteral("2019,令和,れいわ"), QStringLiteral("2031,未来,みらい")});
    const QByteArray starts
        = codePage932(QStringLiteral("明治,,1868,9,8\r\n大正,,1912,7,30\r\n"
                                     "昭和,,1926,12,25\r\n平成,,1989,1,8\r\n令和,,2019,5,1\r\n"));
    writeDataFile(QStringLiteral("JapCalStart.dat"), starts);
    start();
    showTab(QStringLiteral("TabDate"));
    typeInto(findWidget(QStringLiteral("SpinDateSeiYear")), QStringLiteral("2031"));
    typeInto(findWidget(QStringLiteral("SpinDateSeiMonth")), QStringLiteral("6"));
    typeInto(findWidget(QStringLiteral("SpinDateSeiDay")), QStringLiteral("1"));
    EXPECT_TRUE(textOf(findWidget(QStringLiteral("MemoDateSei"))).contains(u"年号「未来」の始まりの日が"_qs))
        << textOf(findWidget(QStringLiteral("MemoDateSei"))).toStdString();
    stop();

    writeDataFile(
        QStringLiteral("JapCalStart.dat"), starts + codePage932(QStringLiteral("未来,,2031,4,1\r\n")));
    start();
    showTab(QStringLiteral("TabDate"));
    typeInto(findWidget(QStringLiteral("SpinDateSeiYear")), QStringLiteral("2031"));
    typeInto(findWidget(QStringLiteral("SpinDateSeiMonth")), QStringLiteral("6"));
    typeInto(findWidget(QStringLiteral("SpinDateSeiDay")), QStringLiteral("1"));
    EXPECT_EQ(textOf(findWidget(QStringLiteral("MemoDateSei"))).split(u'\n').first(), u"未来元年6月1日"_qs);
    EXPECT_EQ(errors, QStringList());
}

TEST_F(DateTab, TheLinesNoteFitsInsideItsGroupWhateverItSays)
{
    auto *note = find<QLabel>(QStringLiteral("LabelDateTextNote"));
    QLineEdit *line = find<QLineEdit>(QStringLiteral("EditDateText"));
    int noteWidth = 0;
    for (const TControlRow<TDateTab> &row : TDateTab::controlRows())
        if (row.name == std::string_view("LabelDateTextNote"))
            noteWidth = row.bounds.width;
    // The hint, both notes of a date read, the messages of a date that is not one, and the
    // longest errors: a text quoted twice at its longest, a day past the old calendar's end, a
    // year out of its field's range.
    const QString quotedTwice = QString(45, u'元') + QStringLiteral("年") + QString(45, u'月');
    for (const QString &typed :
        {u"慶応四年九月八日"_qs, QString(), u"1868-10-23"_qs, u"慶応4年"_qs, u"明治"_qs, quotedTwice,
            QStringLiteral("明治") + QString(60, u'一') + QStringLiteral("年"), u"明治5年12月3日"_qs,
            u"令和1234567年1月1日"_qs, u"-1234567/1/1"_qs, QStringLiteral("1868/") + QString(60, u'あ')}) {
        SCOPED_TRACE(typed.toStdString());
        commitInto(line, typed);
        // Wrapped within the width that the table gives it.
        EXPECT_EQ(note->width(), noteWidth);
        const QRect inside = note->parentWidget()->contentsRect();
        EXPECT_TRUE(inside.contains(note->geometry()))
            << note->text().toStdString() << ": " << note->geometry().right() << ", "
            << note->geometry().bottom() << " of " << inside.right() << ", " << inside.bottom();
    }
}
