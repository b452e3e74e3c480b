#include "datecalendar.h"

#include "dateerror.h"
#include "datewriting.h"
#include "lunisolar.h"
#include "lunisolartable.h"
#include "text.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// Before and after every day of the tables, for eras that began before 445 or that no later era
// ends.
constexpr JulianDay longBefore = std::numeric_limits<JulianDay>::min() / 4;
constexpr JulianDay longAfter = std::numeric_limits<JulianDay>::max() / 4;

constexpr std::int64_t eraYearLimit = 10'000'000;

// The era data file writes years before Christ as negative numbers with no year 0.
std::int64_t yearScale(std::int64_t year)
{
    return year < 0 ? year + 1 : year;
}

bool endsWith(std::u16string_view text, std::u16string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// 1月1日 of a year: lunisolar up to 1872, Gregorian from 1873.
JulianDay firstDayOfYear(std::int64_t year)
{
    if (year < lunisolarFirstYear)
        return longBefore;
    if (year <= lunisolarLastYear)
        return *lunisolarToJdn({int(year), 1, false, 1});
    return gregorianToJdn({std::min(year, westernYearLimit), 1, 1});
}

// The year alone, without walking its months: the readings of a day ask it several times. A
// lunisolar year's 1月1日 stays within a month of the mean solar year's, so the guess from the
// day count is at most a year off.
int lunisolarYearOf(JulianDay jdn)
{
    std::int64_t index = (jdn - lunisolarYears[0].firstDay) * 10'000 / 3'652'425;
    index = std::clamp<std::int64_t>(index, 0, lunisolarYearCount - 1);
    while (index > 0 && lunisolarYears[index].firstDay > jdn)
        --index;
    while (index + 1 < lunisolarYearCount && lunisolarYears[index + 1].firstDay <= jdn)
        ++index;
    return lunisolarFirstYear + int(index);
}

bool sameLunisolarYear(JulianDay a, JulianDay b)
{
    const auto inTable = [](JulianDay d) { return d >= lunisolarFirstDay && d < lunisolarEndDay; };
    return inTable(a) && inTable(b) && lunisolarYearOf(a) == lunisolarYearOf(b);
}

} // namespace

std::u16string_view bareEraName(std::u16string_view name)
{
    for (const std::u16string_view mark :
        {std::u16string_view(u"（北朝）"), std::u16string_view(u"（南朝）")})
        if (endsWith(name, mark) && name.size() > mark.size())
            return name.substr(0, name.size() - mark.size());
    return name;
}

TDateCalendar::TDateCalendar(std::vector<TEraInfo> eras, const TEraStartTable &starts)
    : m_eras(std::move(eras))
    , m_startFile(starts.fileName)
    , m_regnal(m_eras.size())
    , m_starts(m_eras.size())
{
    std::unordered_map<std::u16string_view, std::size_t> byName;
    for (std::size_t i = m_eras.size(); i-- > 0;)
        byName[m_eras[i].name] = i;
    const auto fail = [&](const TEraStart &start, const std::u16string &what) {
        throw EDateError(m_startFile + u" の " + decimalText(start.line) + u" 行目: " + what);
    };
    std::vector<const TEraStart *> earliest(m_eras.size());
    // The court lines in which each era has a start day, as bits.
    constexpr unsigned char southLine = 1;
    constexpr unsigned char northLine = 2;
    std::vector<unsigned char> courtLines(m_eras.size());
    for (const TEraStart &start : starts.starts) {
        const auto found = byName.find(start.era);
        if (found == byName.end())
            fail(start, u"年号「" + start.era + u"」は和暦データにありません。");
        const std::size_t era = found->second;
        m_starts[era].push_back(start.day);
        courtLines[era] |= (start.court != TCourt::North ? southLine : 0)
            | (start.court != TCourt::South ? northLine : 0);
        if (!earliest[era] || start.day < earliest[era]->day)
            earliest[era] = &start;
    }
    for (std::size_t i = 0; i < m_eras.size(); ++i) {
        const std::u16string &name = m_eras[i].name;
        if (const TEraStart *start = earliest[i]; start && start->year != yearScale(m_eras[i].firstYear))
            fail(*start,
                u"年号「" + name + u"」の始まりの日の年（" + civilYearText(start->year)
                    + u"）が、和暦データのこの年号の元年（" + civilYearText(yearScale(m_eras[i].firstYear))
                    + u"）と合いません。");
        m_regnal[i] = m_starts[i].empty() && (endsWith(name, u"天皇") || endsWith(name, u"皇后"));
    }
    // In each court's line the eras begin in the table's order, each after the one before it: an
    // era that began on the same day would never be in force. An era that the other court took up
    // later (元弘 in the north) stands at its first start day.
    const auto startText
        = [&](std::size_t era) { return warekiText(*this, readingOf(era, earliest[era]->day)); };
    for (const unsigned char line : {southLine, northLine}) {
        std::size_t before = m_eras.size();
        for (std::size_t i = 0; i < m_eras.size(); ++i) {
            if (!(courtLines[i] & line))
                continue;
            if (before != m_eras.size() && earliest[i]->day <= earliest[before]->day)
                fail(*earliest[i],
                    u"年号「" + m_eras[i].name + u"」の始まりの日（" + startText(i)
                        + u"）が、和暦データでその前にある年号「" + m_eras[before].name + u"」の始まりの日（"
                        + startText(before) + u"、" + decimalText(earliest[before]->line) + u" 行目）"
                        + (earliest[i]->day < earliest[before]->day ? u"より前です。" : u"と同じ日です。"));
            before = i;
        }
    }

    // The lines of eras, and the spans that an era without a start day leaves unknown: from its
    // first year to the next era whose start is known.
    JulianDay nextKnown = longAfter;
    for (std::size_t i = m_eras.size(); i-- > 0;) {
        const JulianDay yearStart = firstDayOfYear(yearScale(m_eras[i].firstYear));
        if (m_regnal[i]) {
            m_south.push_back({i, yearStart, true});
            m_north.push_back({i, yearStart, true});
            nextKnown = yearStart;
        } else if (m_starts[i].empty()) {
            m_unknown.push_back({i, yearStart, nextKnown});
        } else {
            nextKnown = earliest[i]->day;
        }
    }
    for (const TEraStart &start : starts.starts) {
        const std::size_t era = byName.at(start.era);
        if (start.court != TCourt::North)
            m_south.push_back({era, start.day, false});
        if (start.court != TCourt::South)
            m_north.push_back({era, start.day, false});
    }
    for (std::size_t i = 0; i < m_eras.size(); ++i) {
        m_names.emplace_back(m_eras[i].name, i);
        if (const std::u16string_view bare = bareEraName(m_eras[i].name);
            bare.size() != m_eras[i].name.size())
            m_names.emplace_back(std::u16string(bare), i);
    }
    // The first era of a name wins.
    std::stable_sort(
        m_names.begin(), m_names.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_names.erase(std::unique(m_names.begin(), m_names.end(),
                      [](const auto &a, const auto &b) { return a.first == b.first; }),
        m_names.end());
    m_byName.resize(m_eras.size());
    for (std::size_t i = 0; i < m_eras.size(); ++i)
        m_byName[i] = i;
    std::stable_sort(m_byName.begin(), m_byName.end(),
        [&](std::size_t a, std::size_t b) { return m_eras[a].name < m_eras[b].name; });
    for (const auto &[name, era] : m_names)
        m_nameLengths.push_back(name.size());
    std::sort(m_nameLengths.begin(), m_nameLengths.end(), std::greater<>());
    m_nameLengths.erase(std::unique(m_nameLengths.begin(), m_nameLengths.end()), m_nameLengths.end());

    const auto order = [](const Entry &a, const Entry &b) {
        return a.start != b.start ? a.start < b.start : a.era < b.era;
    };
    std::sort(m_south.begin(), m_south.end(), order);
    std::sort(m_north.begin(), m_north.end(), order);
}

std::size_t TDateCalendar::findEra(std::u16string_view name) const
{
    const auto found = std::lower_bound(m_byName.begin(), m_byName.end(), name,
        [&](std::size_t era, std::u16string_view key) { return m_eras[era].name < key; });
    return found != m_byName.end() && m_eras[*found].name == name ? *found : m_eras.size();
}

std::optional<TDateCalendar::TEraMatch> TDateCalendar::eraAtStart(std::u16string_view text) const
{
    const auto byName = [](const auto &entry, std::u16string_view key) { return entry.first < key; };
    // Text whose first character begins no name (a Western date) ends here, after one search.
    if (text.empty())
        return std::nullopt;
    const auto initial = std::lower_bound(m_names.begin(), m_names.end(), text.substr(0, 1), byName);
    if (initial == m_names.end() || initial->first.empty() || initial->first[0] != text[0])
        return std::nullopt;
    for (const std::size_t length : m_nameLengths) {
        if (length > text.size() || length == 0)
            continue;
        const std::u16string_view head = text.substr(0, length);
        const auto found = std::lower_bound(initial, m_names.end(), head, byName);
        if (found != m_names.end() && found->first == head)
            return TEraMatch {found->second, length};
    }
    return std::nullopt;
}

std::int64_t TDateCalendar::westernYearOf(std::size_t era, std::int64_t year) const
{
    return yearScale(m_eras[era].firstYear) + year - 1;
}

std::u16string TDateCalendar::dateName(const TWarekiDate &date, bool withDay) const
{
    std::u16string text = eraYearText(*this, date.era, date.year, TCourt::Both);
    text += (date.leap ? u"閏" : u"") + decimalText(date.month) + u"月";
    if (withDay)
        text += decimalText(date.day) + u"日";
    return text;
}

int TDateCalendar::monthLength(std::size_t era, std::int64_t year, int month, bool leap) const
{
    if (era >= m_eras.size())
        throw EDateError(u"年号が選ばれていません。");
    const std::u16string eraYear = eraYearText(*this, era, year, TCourt::Both);
    if (year < 1)
        throw EDateError(eraYear + u"はありません: 年は1（元年）からです。");
    if (year > eraYearLimit)
        throw EDateError(eraYear + u"は換算できる範囲の外です。");
    if (!hasStart(era))
        throw EDateError(u"年号「" + m_eras[era].name + u"」の始まりの日が " + m_startFile
            + u" にないため、日付を換算できません。");
    const TWarekiDate named {era, year, month, leap, 1};
    if (month < 1 || month > 12)
        throw EDateError(dateName(named, false) + u"はありません: 月は1から12までです。");
    const std::int64_t western = westernYearOf(era, year);
    if (western < lunisolarFirstYear)
        throw EDateError(eraYear + u"（" + civilYearText(western)
            + u"）は445年1月24日より前で、暦のデータがないため日付は換算できません。"
              u"年だけなら「歴史用」で換算できます。");
    if (western > lunisolarLastYear) {
        if (leap)
            throw EDateError(
                dateName(named, false) + u"はありません: 1873年からの暦（新暦）に閏月はありません。");
        return civilMonthLength(true, western, month);
    }
    const int leapMonth = lunisolarLeapMonth(int(western));
    if (leap && leapMonth != month)
        throw EDateError(dateName(named, false) + u"はありません: "
            + (leapMonth == 0 ? eraYear + u"に閏月はありません。"
                              : eraYear + u"の閏月は閏" + decimalText(leapMonth) + u"月です。"));
    return *lunisolarMonthLength(int(western), month, leap);
}

TWarekiConversion TDateCalendar::toJdn(const TWarekiDate &date) const
{
    const int length = monthLength(date.era, date.year, date.month, date.leap);
    const std::int64_t western = westernYearOf(date.era, date.year);
    if (western == lunisolarLastYear && date.month == 12 && !date.leap && date.day > length)
        throw EDateError(dateName(date, true)
            + u"はありません: 旧暦は明治5年12月2日（1872年12月31日）で終わり、"
              u"その翌日が明治6年1月1日（1873年1月1日）です。");
    if (date.day < 1)
        throw EDateError(dateName(date, true) + u"はありません: 日は1からです。");
    if (date.day > length) {
        const std::u16string month = dateName(date, false);
        if (western > lunisolarLastYear)
            throw EDateError(month + decimalText(date.day) + u"日はありません: " + month + u"は"
                + decimalText(length) + u"日までです。");
        throw EDateError(month + decimalText(date.day) + u"日はありません: " + month + u"は"
            + (length == 30 ? u"大の月" : u"小の月") + u"で、" + decimalText(length) + u"日までです。");
    }
    TWarekiConversion result;
    result.jdn = western > lunisolarLastYear
        ? gregorianToJdn({western, date.month, date.day})
        : *lunisolarToJdn({int(western), date.month, date.leap, date.day});
    std::vector<TWarekiReading> written;
    readingsInLine(m_south, result.jdn, written);
    readingsInLine(m_north, result.jdn, written);
    const bool inForce = std::any_of(
        written.begin(), written.end(), [&](const TWarekiReading &reading) { return reading.date == date; });
    if (!inForce) {
        result.span = result.jdn < firstStart(date.era) ? TEraSpan::BeforeStart : TEraSpan::AfterEnd;
        result.note = spanNote(date.era, result.span);
    }
    return result;
}

TWarekiReading TDateCalendar::readingOf(std::size_t era, JulianDay jdn) const
{
    const std::int64_t scale = yearScale(m_eras[era].firstYear);
    if (jdn < lunisolarEndDay) {
        const TLunisolarDate d = jdnToLunisolar(jdn);
        return {{era, d.year - scale + 1, d.month, d.leap, d.day}, TCourt::Both};
    }
    const TCivilDate d = jdnToGregorian(jdn);
    return {{era, d.year - scale + 1, d.month, false, d.day}, TCourt::Both};
}

void TDateCalendar::readingsInLine(
    const std::vector<Entry> &line, JulianDay jdn, std::vector<TWarekiReading> &out) const
{
    const auto after = std::upper_bound(
        line.begin(), line.end(), jdn, [](JulianDay day, const Entry &entry) { return day < entry.start; });
    if (after == line.begin())
        return;
    const std::size_t k = std::size_t(after - line.begin()) - 1;
    out.push_back(readingOf(line[k].era, jdn));
    // Eras that began on the same day, such as two reigns counted from the same year, are all
    // read in that first year; the last of them in the table is in force.
    std::size_t j = k;
    while (j > 0 && line[j - 1].start == line[k].start)
        --j;
    if (sameLunisolarYear(line[k].start, jdn))
        for (std::size_t t = k; t > j;)
            out.push_back(readingOf(line[--t].era, jdn));
    // Up to 明治, a change day is also written in the era before it, and the days before a change
    // in its lunisolar year are written in the new era's 元年 too.
    if (jdn >= lunisolarEndDay)
        return;
    if (line[k].start == jdn && !line[k].regnal && j > 0)
        out.push_back(readingOf(line[j - 1].era, jdn));
    for (std::size_t n = k + 1; n < line.size(); ++n) {
        if (!sameLunisolarYear(line[n].start, jdn))
            break;
        if (!line[n].regnal && line[n].start == firstStart(line[n].era))
            out.push_back(readingOf(line[n].era, jdn));
    }
}

std::vector<TWarekiReading> TDateCalendar::readings(JulianDay jdn) const
{
    if (jdn < lunisolarFirstDay)
        throw EDateError(
            u"445年1月24日（ユリウス暦）より前の日付は、暦のデータがないため和暦に換算できません。"
            u"年だけなら「歴史用」で換算できます。");
    for (const Unknown &unknown : m_unknown)
        if (jdn >= unknown.from && jdn < unknown.until)
            throw EDateError(u"年号「" + m_eras[unknown.era].name + u"」の始まりの日が " + m_startFile
                + u" にないため、この日の和暦は分かりません。");
    std::vector<TWarekiReading> south;
    std::vector<TWarekiReading> north;
    readingsInLine(m_south, jdn, south);
    readingsInLine(m_north, jdn, north);
    if (south == north)
        return south;
    for (TWarekiReading &reading : south)
        reading.court = TCourt::South;
    for (TWarekiReading &reading : north)
        reading.court = TCourt::North;
    south.insert(south.end(), north.begin(), north.end());
    return south;
}

std::u16string TDateCalendar::spanNote(std::size_t era, TEraSpan span) const
{
    const std::u16string name(bareEraName(m_eras[era].name));
    if (span == TEraSpan::BeforeStart) {
        const JulianDay first = firstStart(era);
        return name + u"は" + warekiText(*this, readingOf(era, first)) + u"（" + westernDateText(first)
            + u"）からです。";
    }
    // The era's last day in the line where it lasted longest: the change day up to 明治, which
    // is written in both eras, the day before it from 大正 on; the end of its first year for an
    // era that another began with on the same day.
    JulianDay last = longBefore;
    for (const std::vector<Entry> *line : {&m_south, &m_north})
        for (std::size_t k = 0; k + 1 < line->size(); ++k) {
            const Entry &entry = (*line)[k];
            const Entry &next = (*line)[k + 1];
            if (entry.era != era)
                continue;
            if (next.start == entry.start && entry.start >= lunisolarFirstDay
                && entry.start < lunisolarEndDay)
                last = std::max(last, firstDayOfYear(lunisolarYearOf(entry.start) + 1) - 1);
            else if (next.start != entry.start)
                last = std::max(
                    last, next.start < lunisolarEndDay && !next.regnal ? next.start : next.start - 1);
        }
    if (last == longBefore)
        return name + u"の終わりより後の日付です。";
    return name + u"は" + warekiText(*this, readingOf(era, last)) + u"（" + westernDateText(last)
        + u"）までです。";
}

JulianDay TDateCalendar::firstStart(std::size_t era) const
{
    if (m_regnal[era])
        return firstDayOfYear(yearScale(m_eras[era].firstYear));
    return *std::min_element(m_starts[era].begin(), m_starts[era].end());
}
