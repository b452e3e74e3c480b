#pragma once

#include "datecalendar.h"

#include <string_view>

// A date, or a bare year, as people write it, read into its fields.
struct TParsedDate {
    enum class TKind { Wareki, Western };
    TKind kind = TKind::Western;
    std::size_t era = 0; // for Wareki: the era's index in the calendar's table
    std::int64_t year = 0; // for Wareki the year of the era (1 = 元年), else the Western year
    int month = 0; // 0 when the text gives a year alone
    bool leap = false;
    int day = 0; // 0 when the text gives no day
    friend bool operator==(const TParsedDate &, const TParsedDate &) = default;
};

// Reads 「慶応四年九月八日」, 「昭和64年1月7日」, 「H31.4.30」, 「R7/12/17」, 「㍻元年」,
// 「元仁元年閏七月朔日」, 「天保元年十二月晦日」, 「1868-10-23」, 「1868年10月23日」, 「1868」: an era by its
// name, with or without
// the table's court mark (南朝 or 北朝 may stand before it, as the program writes a court's
// reading), by its sign (㍾ ㍽ ㍼ ㍻ ㋿) or by its letter (M T S H R, either case, full-width too);
// numbers in digits (full-width too) or kanji (〇 一 … 十 百 千, 廿 卅, 壱 弐 参 拾); 元年, 正月,
// 元日 (1月1日), 朔日 (the 1st), 晦日 (the month's last day, found in the calendar the date is read
// in: a Western date's in reading, as westernToJdn will read it), 閏 or うるう before a leap month;
// without an era, a Western date. The month and day are not checked here: TDateCalendar::toJdn
// and westernToJdn check them. Text that cannot be read raises EDateError naming the part that is
// wrong. The time taken grows with the text's length alone.
TParsedDate parseDate(std::u16string_view text, const TDateCalendar &calendar,
    TWesternReading reading = TWesternReading::Historical);
