#pragma once

#include "datecalendar.h"

#include <string>
#include <vector>

// Dates as the program writes them.

// A Western year: "1868年", "紀元前1年" for the year 0.
std::u16string civilYearText(std::int64_t year);
// A Western date without its weekday: "1868年10月23日".
std::u16string civilDateText(const TCivilDate &date);
// A day in the Western calendar with its weekday: "1868年10月23日（金）"; before 1582-10-15 in the
// Julian calendar with the proleptic Gregorian date beside it: "ユリウス暦 1221年7月14日（水）／グレゴリオ暦
// 1221年7月21日".
std::u16string westernDateText(JulianDay jdn);

// An era's name as dates write it: a court's era with the court before it ("北朝 観応"), for a
// reading of one court's line or for a name that carries the table's court mark (観応（北朝）).
std::u16string eraDisplayName(std::u16string_view name, TCourt court);
// An era's year: "慶応4年", "明治元年", "北朝 観応元年".
std::u16string eraYearText(const TDateCalendar &calendar, std::size_t era, std::int64_t year, TCourt court);
// A 和暦 date: "慶応4年9月8日", "応長元年閏6月4日", "南朝 正平5年2月27日".
std::u16string warekiText(const TDateCalendar &calendar, const TWarekiReading &reading);
// The same in kanji numerals, to copy: "慶応四年九月八日", "令和七年十二月十七日", "二十日".
std::u16string warekiKanjiText(const TDateCalendar &calendar, const TWarekiReading &reading);

// What the program shows of one day: its 和暦 readings (the era in force first) as numbers and
// in kanji numerals, its Western date with its weekday (westernDateText), the 干支 of its year
// and of its day, and its Julian Day Number. readings are those of calendar.readings(jdn).
struct TDaySummary {
    std::vector<std::u16string> readings; // "慶応4年9月8日", "明治元年9月8日"
    std::vector<std::u16string> kanji; // "慶応四年九月八日", "明治元年九月八日"
    std::u16string western; // "1868年10月23日（金）"
    std::u16string sexagenary; // "年の干支 戊辰（つちのえたつ）　日の干支 壬午（みずのえうま）"
    std::u16string julianDay; // "ユリウス通日 2403263"
};
TDaySummary daySummary(
    const TDateCalendar &calendar, JulianDay jdn, const std::vector<TWarekiReading> &readings);
