/*
 * Date conversion tab. On first show, prepare reads the era start file, builds m_calendar, fills
 * both sides with today and converts each. Edits to the 和暦 controls run ChangeDateWaToSei, and
 * edits to the Western controls run ChangeDateSeiToWa; each writes its result, or a red error,
 * into its own memo. ReadDateText parses the free-form line into one side's fields and then
 * converts that side. m_filling is set whenever the program fills several fields, so their change
 * events convert nothing until the caller converts once at the end.
 */
#include "datetab.h"

#include <application.h>
#include <currentyear.h>
#include <dateerror.h>
#include <dateparser.h>
#include <datewriting.h>
#include <eraentry.h>
#include <erastart.h>
#include <exceptions.h>
#include <fieldvalue.h>
#include <programfiles.h>
#include <stringlist.h>
#include <syspath.h>
#include <ustring.h>

namespace {

// The date tab's start days, read from the era start file beside the era data file.
TEraStartTable readStartFile()
{
    // The path is found through the executable's name. readEraStarts pulls the lines one at a time
    // through the lambda and is given the display form of the path for its messages.
    const std::u16string path = TProgramFiles(Application->ExeName()).dataFile(eraStartFileName);
    const std::u16string text = readTextFile(path);
    TTextLines lines(text);
    return readEraStarts([&] { return lines.next(); }, displayPath(path));
}

std::vector<TEraInfo> eraInfos(const TCalDataArray &table)
{
    std::vector<TEraInfo> eras;
    // One entry per table row, in the table's order.
    eras.reserve(table.size());
    for (const TCalData &era : table)
        eras.push_back({era.Wagou, era.WagouYomi, era.Year});
    return eras;
}

void writeLines(TMemo *memo, std::vector<std::u16string> lines)
{
    // The TMemoUpdate lives for the whole rewrite. The color returns to default so that an earlier
    // error's red does not carry over onto a result.
    const TMemoUpdate update(*memo);
    memo->SetColor(TTextColor::Default);
    memo->Clear();
    for (std::u16string &line : lines)
        memo->Add(std::move(line));
}

void appendSummary(std::vector<std::u16string> &lines, const TDaySummary &summary, bool westernFirst)
{
    // The Western line comes first on the 和暦→西暦 side, whose result it is, and after the 和暦 lines
    // on the other side; the sexagenary and Julian day lines always end the list.
    if (westernFirst)
        lines.push_back(summary.western);
    lines.insert(lines.end(), summary.readings.begin(), summary.readings.end());
    lines.insert(lines.end(), summary.kanji.begin(), summary.kanji.end());
    if (!westernFirst)
        lines.push_back(summary.western);
    lines.push_back(summary.sexagenary);
    lines.push_back(summary.julianDay);
}

// How the Western fields and the free-form line read a Western date.
TWesternReading westernReading(const TCheckBox &gregorian)
{
    return gregorian.Checked() ? TWesternReading::ProlepticGregorian : TWesternReading::Historical;
}

// What the Western-to-和暦 side says of a day that no era of the table reads.
constexpr char16_t noReading[] = u"この日に当たる和暦の日付は、和暦データにありません。";

// The note of a start file that cannot be read: the result boxes, which scroll, name the file
// and the line, which may be longer than the note's room.
constexpr char16_t problemNote[]
    = u"年号の始まりの日を読めないため、日付は換算できません（下の欄を見てください）。";

// What the free-form line says before anything is typed into it.
constexpr char16_t dateTextHint[] = u"例: 慶応四年九月八日、H31.4.30、1868-10-23。下の欄に読み込みます。";

} // namespace

TDateTab::TDateTab(const TCalDataArray &eras, const EraSearch &search)
    : m_eras(eras)
    , m_picker(eras, search)
{
}

TDateTab::~TDateTab() = default;

TFormPart<TDateTab, TDateTabControls> TDateTab::formPart()
{
    return {*this, *this, controlRows(), true};
}

void TDateTab::TabDateShow()
{
    if (!m_calendar)
        prepare();
}

void TDateTab::prepare()
{
    try {
        const TEraStartTable starts = readStartFile();
        m_calendar = std::make_unique<TDateCalendar>(eraInfos(m_eras), starts);
        // A read that succeeds after an earlier failure drops the old reason.
        m_problem.clear();
    } catch (const Exception &error) {
        m_problem = error.Message();
    } catch (const EDateError &error) {
        m_problem = error.Message();
    }
    // Without a calendar, both result boxes show the reason in red, and the next show of the tab
    // calls prepare again.
    if (!m_calendar) {
        showMessage(MemoDateWa, m_problem, true);
        showMessage(MemoDateSei, m_problem, true);
        setNote(problemNote, true);
        return;
    }
    // The spin fields fire OnChange as each is written. m_filling makes those calls return at
    // once, so each side converts only once below, with all its fields in place.
    m_filling = true;
    TEraPicker::fill(*ComboDateEra, eraKeys(m_eras));
    const bool todayRead = fillToday();
    m_filling = false;
    setNote(dateTextHint, false);
    ChangeDateWaToSei();
    ChangeDateSeiToWa();
    // Written after the conversion so that it replaces whatever the conversion put in MemoDateWa.
    if (!todayRead)
        showMessage(MemoDateWa,
            u"今日に当たる和暦の日付は、和暦データにありません。年号と年・月・日を入れてください。", false);
}

// Both directions start at today: the Western date, and the 和暦 date of the era in force. A day
// that no era of the table reads (a clock before 445, a table whose eras all begin later) leaves
// the 和暦 fields empty, and returns false.
bool TDateTab::fillToday()
{
    const TToday today = Today();
    setField(SpinDateSeiYear, today.year);
    setField(SpinDateSeiMonth, today.month);
    setField(SpinDateSeiDay, today.day);
    std::vector<TWarekiReading> readings;
    try {
        // A date error here is treated like a day with no reading.
        readings = m_calendar->readings(westernToJdn({today.year, today.month, today.day}));
    } catch (const EDateError &) {
    }
    if (readings.empty()) {
        ComboDateEra->SetItemIndex(-1);
        for (TSpinEdit *field : {SpinDateWaYear, SpinDateWaMonth, SpinDateWaDay})
            field->SetText({});
        CheckDateWaLeap->SetChecked(false);
        return false;
    }
    const TWarekiDate &date = readings.front().date;
    // The combo's items come from m_eras in prepare, and the era's index is used as the item
    // index.
    ComboDateEra->SetItemIndex(int(date.era));
    setField(SpinDateWaYear, date.year);
    setField(SpinDateWaMonth, date.month);
    CheckDateWaLeap->SetChecked(date.leap);
    setField(SpinDateWaDay, date.day);
    return true;
}

void TDateTab::setField(TSpinEdit *field, std::int64_t value)
{
    // Text is written directly rather than through SetValue, so the field's bounds do not clamp
    // it.
    field->SetText(decimalText(value));
}

void TDateTab::showMessage(TMemo *memo, std::u16string_view message, bool error)
{
    writeLines(memo, {std::u16string(message)});
    if (error)
        memo->SetColor(TTextColor::Red);
}

void TDateTab::setNote(std::u16string_view note, bool error)
{
    LabelDateTextNote->SetColor(error ? TTextColor::Red : TTextColor::Blue);
    LabelDateTextNote->SetCaption(note);
}

std::u16string TDateTab::ChangeDateWaToSei()
{
    // During a fill this returns an empty string without converting; the code doing the fill
    // converts afterwards.
    if (m_filling)
        return {};
    const std::u16string error = convertWaToSei();
    if (!error.empty())
        showMessage(MemoDateWa, error, true);
    return error;
}

std::u16string TDateTab::convertWaToSei()
{
    // Before the start file has been read, or after reading it failed, the stored reason is the
    // error.
    if (!m_calendar)
        return m_problem;
    const auto year = normalizeField(SpinDateWaYear);
    const auto month = normalizeField(SpinDateWaMonth);
    const auto day = normalizeField(SpinDateWaDay);
    // When any field yields no value, the memo is cleared and no error is reported.
    if (!year || !month || !day) {
        MemoDateWa->Clear();
        return {};
    }
    // Month and day have the calendar's own messages, which name the month's real length.
    if (std::u16string error = rangeError(*SpinDateWaYear, *year, u"和暦の年"); !error.empty())
        return error;
    // The era comes from the combo through the picker; text that names no era of the table is
    // reported with that text quoted.
    const auto era = m_picker.era(*ComboDateEra);
    if (!era)
        return formatText(u"「%1」は和暦データの年号ではありません。年号の名前か読みを入れて Enter "
                          u"キーを押すか、一覧から選んでください。",
            {ComboDateEra->Text()});
    try {
        const TWarekiConversion conversion
            = m_calendar->toJdn({*era, *year, *month, CheckDateWaLeap->Checked(), *day});
        std::vector<std::u16string> lines;
        appendSummary(
            lines, daySummary(*m_calendar, conversion.jdn, m_calendar->readings(conversion.jdn)), true);
        // The conversion's note, when it has one, follows the summary.
        if (!conversion.note.empty())
            lines.push_back(conversion.note);
        writeLines(MemoDateWa, std::move(lines));
    } catch (const EDateError &error) {
        return error.Message();
    }
    return {};
}

std::u16string TDateTab::ChangeDateSeiToWa()
{
    if (m_filling)
        return {};
    const std::u16string error = convertSeiToWa();
    if (!error.empty())
        showMessage(MemoDateSei, error, true);
    return error;
}

std::u16string TDateTab::convertSeiToWa()
{
    if (!m_calendar)
        return m_problem;
    const auto year = normalizeField(SpinDateSeiYear);
    const auto month = normalizeField(SpinDateSeiMonth);
    const auto day = normalizeField(SpinDateSeiDay);
    if (!year || !month || !day) {
        MemoDateSei->Clear();
        return {};
    }
    if (std::u16string error = rangeError(*SpinDateSeiYear, *year, u"西暦年"); !error.empty())
        return error;
    try {
        // The check box picks proleptic Gregorian or historical reading for this date.
        const JulianDay jdn = westernToJdn({*year, *month, *day}, westernReading(*CheckDateGregorian));
        const std::vector<TWarekiReading> readings = m_calendar->readings(jdn);
        std::vector<std::u16string> lines;
        // A day that no era reads still gets its Western, sexagenary and Julian day lines, after
        // the noReading line.
        if (readings.empty())
            lines.push_back(noReading);
        appendSummary(lines, daySummary(*m_calendar, jdn, readings), false);
        writeLines(MemoDateSei, std::move(lines));
    } catch (const EDateError &error) {
        return error.Message();
    }
    return {};
}

void TDateTab::ReadDateText()
{
    if (!m_calendar)
        return;
    // Surrounding white space is trimmed; an empty line brings back the hint.
    const std::u16string text(trimmed(EditDateText->Text()));
    if (text.empty()) {
        setNote(dateTextHint, false);
        return;
    }
    TParsedDate date;
    try {
        date = parseDate(text, *m_calendar, westernReading(*CheckDateGregorian));
    } catch (const EDateError &error) {
        setNote(error.Message(), true);
        return;
    }
    // A parse that yields no month or no day, such as a year alone, is refused with a note.
    if (date.month == 0 || date.day == 0) {
        setNote(u"日付には年・月・日が要ります。年だけなら「歴史用」で換算できます。", true);
        return;
    }
    // Only the parsed kind's fields are written, under m_filling, so the other side keeps its date
    // and no partial conversion runs.
    m_filling = true;
    // As written, not clamped to the fields' bounds: a month or day out of range is an error to
    // show, not a date to correct.
    if (date.kind == TParsedDate::TKind::Wareki) {
        ComboDateEra->SetItemIndex(int(date.era));
        setField(SpinDateWaYear, date.year);
        setField(SpinDateWaMonth, date.month);
        CheckDateWaLeap->SetChecked(date.leap);
        setField(SpinDateWaDay, date.day);
    } else {
        setField(SpinDateSeiYear, date.year);
        setField(SpinDateSeiMonth, date.month);
        setField(SpinDateSeiDay, date.day);
    }
    m_filling = false;
    const bool wareki = date.kind == TParsedDate::TKind::Wareki;
    // The conversion shows its error in the memo, and the same text also goes into the note under
    // the line.
    const std::u16string error = wareki ? ChangeDateWaToSei() : ChangeDateSeiToWa();
    if (!error.empty())
        setNote(error, true);
    else
        setNote(wareki ? u"和暦→西暦に読み込みました。" : u"西暦→和暦に読み込みました。", false);
}

void TDateTab::EditDateTextChange()
{
    ReadDateText();
}

void TDateTab::ComboDateEraChange()
{
    ChangeDateWaToSei();
}

void TDateTab::ComboDateEraKeyPress(char16_t &key)
{
    if (m_picker.keyPress(*ComboDateEra, key))
        ChangeDateWaToSei();
}

void TDateTab::ComboDateEraCandidates(std::u16string_view text, TCandidateLines &lines)
{
    m_picker.candidates(text, lines);
}

void TDateTab::SpinDateWaChange()
{
    ChangeDateWaToSei();
}

void TDateTab::CheckDateWaLeapClick()
{
    ChangeDateWaToSei();
}

void TDateTab::SpinDateSeiChange()
{
    ChangeDateSeiToWa();
}

void TDateTab::CheckDateGregorianClick()
{
    ChangeDateSeiToWa();
}
