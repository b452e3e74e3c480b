/*
 * Turns one input line into output text. The parsed date or year goes to one of four converters
 * (和暦 year, 和暦 date, Western year, Western date). Each writes a bare result, tab-separated
 * readings, or a JSON object built by the small append helpers. The constructor builds two era
 * lists sorted by first year: one for the southern and common line, one for the northern line.
 * erasOfYear searches both to find every era current in a Western year. convert cuts back whatever
 * a failing conversion appended, so the caller's buffer gets a whole result or stays as it was.
 */
#include "lineconverter.h"

#include <dateerror.h>
#include <dateparser.h>
#include <datewriting.h>
#include <text.h>

#include <algorithm>
#include <limits>

namespace {

// A text as the date core's messages quote it: its first 40 characters.
std::u16string quoted(std::u16string_view text)
{
    // A 45-character text gives its first 40 characters and '…' inside the brackets; one of 40 or
    // fewer is quoted whole.
    constexpr std::size_t limit = 40;
    std::u16string q = u"「";
    q += text.substr(0, limit);
    if (text.size() > limit)
        q += u'…';
    return q + u'」';
}

// Collects digits least significant first, then writes any leading zeros and the digits in
// reverse: 7 with width 2 gives "07", 12345 with width 4 gives "12345" unchanged. The do loop
// writes "0" for zero. The value is expected non-negative, as every caller passes a magnitude.
void appendPadded(std::u16string &out, std::int64_t value, std::size_t width)
{
    char16_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (count < width)
        out.append(width - count, u'0');
    while (count > 0)
        out += digits[--count];
}

std::u16string_view courtName(TCourt court)
{
    // Any court other than South or North, such as Both, gives the empty string.
    return court == TCourt::South ? u"南朝" : court == TCourt::North ? u"北朝" : u"";
}

// The court of a reading as it is written: from the table's court mark when the day is common to
// both courts' lines (暦応（北朝） is the northern court's era wherever it is read).
TCourt writtenCourt(std::u16string_view name, TCourt court)
{
    if (court != TCourt::Both)
        return court;
    const std::u16string_view bare = bareEraName(name);
    // bareEraName removed nothing, so the name carries no court mark and the era stays common;
    // otherwise （北朝） gives North and any other mark South.
    if (bare.size() == name.size())
        return TCourt::Both;
    return name.substr(bare.size()) == u"（北朝）" ? TCourt::North : TCourt::South;
}

void appendKey(std::u16string &out, std::u16string_view key)
{
    // A comma goes before every key but an object's first, found by the opening brace being the
    // last character written; out must already hold that brace.
    if (out.back() != u'{')
        out += u',';
    appendJsonString(out, key);
    out += u':';
}

void appendField(std::u16string &out, std::u16string_view key, std::u16string_view value)
{
    appendKey(out, key);
    appendJsonString(out, value);
}

void appendNumber(std::u16string &out, std::u16string_view key, std::int64_t value)
{
    appendKey(out, key);
    out += decimalText(value);
}

void appendCourt(std::u16string &out, TCourt court)
{
    appendKey(out, u"court");
    if (court == TCourt::Both)
        out += u"null";
    else
        appendJsonString(out, courtName(court));
}

// The 干支 and its reading apart: "己巳（つちのとみ）" gives 己巳 and つちのとみ.
void appendSexagenary(std::u16string &out, std::u16string_view key, int place)
{
    // Relies on sexagenaryText giving a name, a full-width opening bracket, the reading and one
    // closing character: "己巳（つちのとみ）" has 9 units with the bracket at 2, so the reading is
    // substr(3, 9 − 2 − 2 = 5), つちのとみ.
    const std::u16string text = sexagenaryText(place);
    const std::size_t open = text.find(u'（');
    appendField(out, key, std::u16string_view(text).substr(0, open));
    appendField(out, std::u16string(key) + u"_reading",
        std::u16string_view(text).substr(open + 1, text.size() - open - 2));
}

void checkWesternYear(std::int64_t year)
{
    // Both limits are inclusive: exactly ±westernYearLimit passes, one more is refused with the
    // year named.
    if (year > westernYearLimit || year < -westernYearLimit)
        throw EDateError(
            civilYearText(year) + u"は換算できる範囲（±" + decimalText(westernYearLimit) + u"年）の外です。");
}

} // namespace

std::u16string isoYearText(std::int64_t year)
{
    std::u16string text;
    if (year < 0)
        text += u'-';
    // The sign is written apart and the magnitude padded to four digits: −659 gives "-0659", 12345
    // gives "12345".
    appendPadded(text, year < 0 ? -year : year, 4);
    return text;
}

std::u16string isoDateText(const TCivilDate &date)
{
    std::u16string text = isoYearText(date.year);
    text += u'-';
    appendPadded(text, date.month, 2);
    text += u'-';
    appendPadded(text, date.day, 2);
    return text;
}

void appendJsonString(std::u16string &out, std::u16string_view text)
{
    static constexpr char16_t hex[] = u"0123456789abcdef";
    out += u'"';
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
            // Controls, and lone surrogates (which UTF-8 cannot hold), as escapes.
            out += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        } else {
            out += c;
        }
    }
    out += u'"';
}

TLineConverter::TLineConverter(TDateCalendar calendar, const TEraStartTable &starts, TConvertOptions options)
    : m_calendar(std::move(calendar))
    , m_options(options)
{
    // Each era's first year in each court's line: a start day for one court puts the era in
    // that court's line alone; an era without start days (reigns, eras before 大化, an era just
    // added to the table) is in both lines from the table's first year.
    const std::size_t count = m_calendar.eras().size();
    // none marks an era a court's line never uses; such an era is left out of that line.
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> south(count, none);
    std::vector<std::int64_t> north(count, none);
    std::vector<bool> started(count, false);
    for (const TEraStart &start : starts.starts) {
        const std::size_t era = m_calendar.findEra(start.era);
        // findEra gives the era count for a name the table does not hold, and such starts are
        // ignored.
        if (era == count)
            continue;
        started[era] = true;
        // A start for any court but North counts for the southern line, and any but South for the
        // northern one; of several starts for one line, the earliest year is kept.
        if (start.court != TCourt::North)
            south[era] = std::min(south[era], start.year);
        if (start.court != TCourt::South)
            north[era] = std::min(north[era], start.year);
    }
    for (std::size_t era = 0; era < count; ++era) {
        const std::int64_t first = m_calendar.westernYearOf(era, 1);
        // An era named by no start enters both lines at its table first year, while an era started
        // only in one court keeps none in the other line and so is absent from it.
        if (!started[era])
            south[era] = north[era] = first;
        if (south[era] != none)
            m_south.push_back({south[era], era});
        if (north[era] != none)
            m_north.push_back({north[era], era});
    }
    const auto byYear = [](const LineEra &a, const LineEra &b) { return a.from < b.from; };
    // The sort is stable, so eras beginning in the same year stay in table order in the output.
    std::stable_sort(m_south.begin(), m_south.end(), byYear);
    std::stable_sort(m_north.begin(), m_north.end(), byYear);
}

void TLineConverter::lineErasOfYear(
    const std::vector<LineEra> &line, std::int64_t year, std::vector<std::size_t> &out) const
{
    // The last era begun by then, and the eras before it that the year's new eras ended.
    auto last = std::upper_bound(
        line.begin(), line.end(), year, [](std::int64_t y, const LineEra &era) { return y < era.from; });
    // upper_bound found the first era beginning after year; begin means no era had begun yet. With
    // eras from 1926 and 1989: 1925 gives none, 1990 only the 1989 era, and 1989 both, since the
    // walk back below also takes the era that the year's new era ended.
    if (last == line.begin())
        return;
    auto first = last - 1;
    while (first != line.begin() && first->from == year)
        --first;
    for (auto era = first; era != last; ++era)
        out.push_back(era->era);
}

std::vector<TLineConverter::TEraYear> TLineConverter::erasOfYear(std::int64_t year) const
{
    std::vector<std::size_t> south;
    std::vector<std::size_t> north;
    lineErasOfYear(m_south, year, south);
    lineErasOfYear(m_north, year, north);
    std::vector<TEraYear> eras;
    // The era year counts from the era's table first year, not from when the line took it up: an
    // era first counted in 1989 gives year 1 (元年) for 1989.
    const auto yearOf = [&](std::size_t era) { return year - m_calendar.westernYearOf(era, 1) + 1; };
    // Southern-line eras come first, as Both when the northern line holds them too; northern-line
    // eras missing from the southern list follow as North.
    for (const std::size_t era : south) {
        const bool common = std::find(north.begin(), north.end(), era) != north.end();
        eras.push_back({era, yearOf(era), common ? TCourt::Both : TCourt::South});
    }
    for (const std::size_t era : north)
        if (std::find(south.begin(), south.end(), era) == south.end())
            eras.push_back({era, yearOf(era), TCourt::North});
    return eras;
}

std::u16string TLineConverter::eraYearKanji(std::size_t era, std::int64_t year, TCourt court) const
{
    // Year 1 is written 元 rather than a numeral, so year 1 ends in 元年 and every other year uses
    // kanjiNumberText.
    return eraDisplayName(m_calendar.eras()[era].name, court) + (year == 1 ? u"元" : kanjiNumberText(year))
        + u'年';
}

std::u16string TLineConverter::westernIso(JulianDay jdn) const
{
    // The options choose between the proleptic Gregorian date and the historical one; appendIso
    // writes the same text as this, straight into out.
    const TWesternDate western = westernDateOf(jdn);
    return isoDateText(
        m_options.reading == TWesternReading::ProlepticGregorian ? western.gregorian : western.date);
}

void TLineConverter::appendIso(JulianDay jdn, std::u16string &out) const
{
    const TWesternDate western = westernDateOf(jdn);
    const TCivilDate &date
        = m_options.reading == TWesternReading::ProlepticGregorian ? western.gregorian : western.date;
    if (date.year < 0)
        out += u'-';
    appendPadded(out, date.year < 0 ? -date.year : date.year, 4);
    out += u'-';
    appendPadded(out, date.month, 2);
    out += u'-';
    appendPadded(out, date.day, 2);
}

void TLineConverter::convert(std::u16string_view text, std::u16string &out) const
{
    const TParsedDate parsed = parseDate(text, m_calendar, m_options.reading);
    // A month without a day is refused before anything is appended.
    if (parsed.month != 0 && parsed.day == 0)
        throw EDateError(quoted(text) + u"には日がありません: 年月日か、年だけを書いてください。");
    // What a failing conversion appended goes again.
    const std::size_t mark = out.size();
    try {
        // Month 0 means the input named only a year; the parsed kind and that choose among the
        // four converters.
        if (parsed.kind == TParsedDate::TKind::Wareki) {
            if (parsed.month == 0)
                warekiYear(parsed.era, parsed.year, text, out);
            else
                warekiDate({parsed.era, parsed.year, parsed.month, parsed.leap, parsed.day}, text, out);
        } else if (parsed.month == 0) {
            westernYear(parsed.year, text, out);
        } else {
            westernDate({parsed.year, parsed.month, parsed.day}, text, out);
        }
    } catch (...) {
        // Cuts out any partial result, JSON included, and rethrows, so the caller still sees the
        // original error.
        out.resize(mark);
        throw;
    }
}

void TLineConverter::appendFailure(
    std::optional<std::u16string_view> input, std::u16string_view message, std::u16string &out) const
{
    // Plain and kanji output append nothing, leaving the failure's output line blank.
    if (m_options.form != TOutputForm::Json)
        return;
    out += u'{';
    appendKey(out, u"input");
    if (input)
        appendJsonString(out, *input);
    else
        out += u"null";
    appendField(out, u"error", message);
    out += u'}';
}

void TLineConverter::warekiYear(
    std::size_t era, std::int64_t year, std::u16string_view input, std::u16string &out) const
{
    // Years below 1 are refused here; years too far out are refused once the Western year is
    // known, by checkWesternYear.
    if (year < 1)
        throw EDateError(
            eraYearText(m_calendar, era, year, TCourt::Both) + u"はありません: 年は1（元年）からです。");
    const std::int64_t western = m_calendar.westernYearOf(era, year);
    checkWesternYear(western);
    // Plain and kanji forms both give only the Western year, at least four digits wide.
    if (m_options.form != TOutputForm::Json) {
        out += isoYearText(western);
        return;
    }
    const TEraInfo &info = m_calendar.eras()[era];
    out += u'{';
    appendField(out, u"input", input);
    appendField(out, u"kind", u"wareki_year");
    appendField(out, u"era", info.name);
    appendField(out, u"reading", info.reading);
    // A year alone has no reading's court, so only the era name's court mark decides it.
    appendCourt(out, writtenCourt(info.name, TCourt::Both));
    appendNumber(out, u"year", year);
    appendNumber(out, u"western_year", western);
    appendSexagenary(out, u"year_kanshi", yearSexagenary(western));
    appendField(out, u"text", eraYearText(m_calendar, era, year, TCourt::Both));
    appendField(out, u"kanji", eraYearKanji(era, year, TCourt::Both));
    out += u'}';
}

void TLineConverter::westernYear(std::int64_t year, std::u16string_view input, std::u16string &out) const
{
    checkWesternYear(year);
    const std::vector<TEraYear> eras = erasOfYear(year);
    // Empty when the year comes before the first era of both lines.
    if (eras.empty())
        throw EDateError(civilYearText(year) + u"は和暦データの最初の年号より前の年です。");
    if (m_options.form != TOutputForm::Json) {
        // Every era current that year is written, tab-separated, in erasOfYear's order.
        for (const TEraYear &era : eras) {
            if (&era != &eras.front())
                out += u'\t';
            out += m_options.form == TOutputForm::Kanji
                ? eraYearKanji(era.era, era.year, era.court)
                : eraYearText(m_calendar, era.era, era.year, era.court);
        }
        return;
    }
    out += u'{';
    appendField(out, u"input", input);
    appendField(out, u"kind", u"western_year");
    appendNumber(out, u"western_year", year);
    appendSexagenary(out, u"year_kanshi", yearSexagenary(year));
    appendKey(out, u"eras");
    out += u'[';
    for (const TEraYear &era : eras) {
        if (&era != &eras.front())
            out += u',';
        const TEraInfo &info = m_calendar.eras()[era.era];
        out += u'{';
        appendField(out, u"era", info.name);
        appendField(out, u"reading", info.reading);
        appendCourt(out, writtenCourt(info.name, era.court));
        appendNumber(out, u"year", era.year);
        appendField(out, u"text", eraYearText(m_calendar, era.era, era.year, era.court));
        appendField(out, u"kanji", eraYearKanji(era.era, era.year, era.court));
        out += u'}';
    }
    out += u"]}";
}

void TLineConverter::warekiDate(const TWarekiDate &date, std::u16string_view input, std::u16string &out) const
{
    const TWarekiConversion conversion = m_calendar.toJdn(date);
    // Plain and kanji forms give only the Western date; JSON adds every reading of that day and
    // the conversion's note.
    if (m_options.form != TOutputForm::Json) {
        appendIso(conversion.jdn, out);
        return;
    }
    appendDay(conversion.jdn, m_calendar.readings(conversion.jdn), conversion.note, input, out);
}

void TLineConverter::westernDate(const TCivilDate &date, std::u16string_view input, std::u16string &out) const
{
    const JulianDay jdn = westernToJdn(date, m_options.reading);
    const std::vector<TWarekiReading> readings = m_calendar.readings(jdn);
    // No reading means the day falls before the table's first era.
    if (readings.empty())
        throw EDateError(civilDateText(date) + u"は和暦データの最初の年号より前の日です。");
    if (m_options.form == TOutputForm::Json) {
        // A Western input has no conversion note, so its empty note is written as null.
        appendDay(jdn, readings, {}, input, out);
        return;
    }
    for (const TWarekiReading &reading : readings) {
        if (&reading != &readings.front())
            out += u'\t';
        out += m_options.form == TOutputForm::Kanji ? warekiKanjiText(m_calendar, reading)
                                                    : warekiText(m_calendar, reading);
    }
}

void TLineConverter::appendReading(const TWarekiReading &reading, std::u16string &out) const
{
    const TWarekiDate &date = reading.date;
    const TEraInfo &info = m_calendar.eras()[date.era];
    // The year's 干支 comes from the Western year of the era year, not from the day's own year.
    const std::int64_t western = m_calendar.westernYearOf(date.era, date.year);
    out += u'{';
    appendField(out, u"era", info.name);
    appendField(out, u"reading", info.reading);
    appendCourt(out, writtenCourt(info.name, reading.court));
    appendNumber(out, u"year", date.year);
    appendNumber(out, u"month", date.month);
    appendKey(out, u"leap");
    out += date.leap ? u"true" : u"false";
    appendNumber(out, u"day", date.day);
    appendSexagenary(out, u"year_kanshi", yearSexagenary(western));
    appendField(out, u"text", warekiText(m_calendar, reading));
    appendField(out, u"kanji", warekiKanjiText(m_calendar, reading));
    out += u'}';
}

void TLineConverter::appendDay(JulianDay jdn, const std::vector<TWarekiReading> &readings,
    const std::u16string &note, std::u16string_view input, std::u16string &out) const
{
    out += u'{';
    appendField(out, u"input", input);
    appendField(out, u"kind", u"date");
    appendNumber(out, u"jdn", jdn);
    appendField(out, u"western", westernIso(jdn));
    appendField(out, u"julian", isoDateText(jdnToJulian(jdn)));
    appendField(out, u"gregorian", isoDateText(jdnToGregorian(jdn)));
    // The calendar field tells which calendar the western field used: Julian only in the
    // historical reading before gregorianReformDay, Gregorian otherwise.
    appendField(out, u"calendar",
        m_options.reading == TWesternReading::Historical && jdn < gregorianReformDay ? u"julian"
                                                                                     : u"gregorian");
    appendField(out, u"weekday", std::u16string(1, weekdayCharacter(weekdayOf(jdn))));
    appendNumber(out, u"weekday_number", weekdayOf(jdn));
    appendSexagenary(out, u"day_kanshi", daySexagenary(jdn));
    appendKey(out, u"readings");
    out += u'[';
    for (const TWarekiReading &reading : readings) {
        if (&reading != &readings.front())
            out += u',';
        appendReading(reading, out);
    }
    out += u']';
    appendKey(out, u"note");
    // An empty note is written as JSON null.
    if (note.empty())
        out += u"null";
    else
        appendJsonString(out, note);
    out += u'}';
}
