#pragma once

#include "calendar.h"
#include "erastart.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Dates of the Japanese era calendar (和暦) and the Western days they name, over the caller's era
// table and the era start file.

// One era of the era table, in the table's order: its name as the table writes it (court mark
// included: 暦応（北朝）), its reading, and the Western year of its first year (元年), negative
// before Christ with no year 0, as the era data file writes it.
struct TEraInfo {
    std::u16string name;
    std::u16string reading;
    std::int64_t firstYear = 0;
};

// A 和暦 date: an era of the table by its index, the year in that era (1 = 元年), the month and
// day (lunisolar up to 1872, Gregorian from 1873).
struct TWarekiDate {
    std::size_t era = 0;
    std::int64_t year = 1;
    int month = 1;
    bool leap = false;
    int day = 1;
    friend bool operator==(const TWarekiDate &, const TWarekiDate &) = default;
};

// One way of writing a day in 和暦, with the court whose line of eras it follows (Both outside
// 1331-1392, and inside it when both courts write the day alike).
struct TWarekiReading {
    TWarekiDate date;
    TCourt court = TCourt::Both;
    friend bool operator==(const TWarekiReading &, const TWarekiReading &) = default;
};

// Where a converted date stands in its era: in force, in its first year before the era began
// (平成元年1月7日), or after the era had ended (昭和65年).
enum class TEraSpan { InForce, BeforeStart, AfterEnd };

struct TWarekiConversion {
    JulianDay jdn = 0;
    TEraSpan span = TEraSpan::InForce;
    std::u16string note; // for BeforeStart and AfterEnd: "昭和は昭和64年1月7日までです。"
};

class TDateCalendar {
public:
    // Eras whose names end in 天皇 or 皇后 count whole lunisolar years from their first year and
    // need no start day; every other era takes its start days from the start file. A start day
    // for an era that the table does not have, an era's earliest start day outside its first
    // year, and one not after the earliest start day of the era before it in the table in the
    // same court's line raise EDateError naming the start file's line.
    TDateCalendar(std::vector<TEraInfo> eras, const TEraStartTable &starts);

    const std::vector<TEraInfo> &eras() const { return m_eras; }
    // The first era whose name is exactly name, or eras().size().
    std::size_t findEra(std::u16string_view name) const;
    // The era whose name, as the table writes it or without its court mark, is the longest one
    // that text begins with, and that name's length; nothing when none is.
    struct TEraMatch {
        std::size_t era;
        std::size_t length;
    };
    std::optional<TEraMatch> eraAtStart(std::u16string_view text) const;

    // The day of a 和暦 date. EDateError says what is wrong: a year below 1, a month outside
    // 1-12, a leap month the year does not have, a day past the month's end, 明治5年12月3日 and
    // later days of that month, a date before 445-01-24, an era without a start day.
    TWarekiConversion toJdn(const TWarekiDate &date) const;
    // The length of a month of an era's year, with the errors of toJdn.
    int monthLength(std::size_t era, std::int64_t year, int month, bool leap) const;

    // Every 和暦 reading of a day, the era in force first. Until 明治, the day of an era change
    // and the days of that lunisolar year before it are written in both eras; in 1331-1392 the
    // southern court's readings come first, then the northern court's, unless both write the day
    // alike. A day before 445-01-24 raises EDateError, and so does a day that may belong to an
    // era without a start day.
    std::vector<TWarekiReading> readings(JulianDay jdn) const;

    // The Western number of a 和暦 date's year: the lunisolar year up to 1872, the Gregorian year
    // from 1873 (the year of its 干支).
    std::int64_t westernYearOf(std::size_t era, std::int64_t year) const;

    const std::u16string &startFileName() const { return m_startFile; }

private:
    struct Entry {
        std::size_t era;
        JulianDay start;
        bool regnal; // begins with its first lunisolar year; no reading of the day before
    };
    struct Unknown {
        std::size_t era;
        JulianDay from;
        JulianDay until;
    };

    bool hasStart(std::size_t era) const { return m_regnal[era] || !m_starts[era].empty(); }
    // The earliest day on which the era is in force; the era must have a start.
    JulianDay firstStart(std::size_t era) const;
    std::u16string dateName(const TWarekiDate &date, bool withDay) const;
    void readingsInLine(
        const std::vector<Entry> &line, JulianDay jdn, std::vector<TWarekiReading> &out) const;
    TWarekiReading readingOf(std::size_t era, JulianDay jdn) const;
    std::u16string spanNote(std::size_t era, TEraSpan span) const;

    std::vector<TEraInfo> m_eras;
    std::u16string m_startFile;
    std::vector<bool> m_regnal;
    std::vector<std::vector<JulianDay>> m_starts; // each era's start days, one per court line
    std::vector<Entry> m_south;
    std::vector<Entry> m_north;
    std::vector<Unknown> m_unknown;
    // Every name and bare name with its first era, sorted, and the lengths that names have.
    std::vector<std::pair<std::u16string, std::size_t>> m_names;
    std::vector<std::size_t> m_byName; // the eras' indexes in the order of their names
    std::vector<std::size_t> m_nameLengths;
};

// An era's name without the court mark that the table adds (暦応（北朝） → 暦応).
std::u16string_view bareEraName(std::u16string_view name);
