#pragma once

#include "calendar.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The era start file, JapCalStart.dat beside the era data file: the day on which each era began
// (改元日), one line per era and court, as the user may edit it. Its lines are comma-separated:
// the era's name as the era data file writes it, the court (南朝 or 北朝 for an era that one
// court alone used in 1331-1392, empty otherwise), the year, the month (閏4 for a leap month)
// and the day, and no more. Up to 1872 the date is lunisolar, its year the Western year in which
// that lunisolar year's 1月1日 falls; from 1873 on it is Gregorian. Empty lines and lines that
// begin with # are passed over.

// The line of eras a date belongs to: 南朝 and 北朝 in 1331-1392, both outside it.
enum class TCourt { Both, South, North };

struct TEraStart {
    std::u16string era;
    TCourt court = TCourt::Both;
    std::int64_t year = 0; // as written: lunisolar up to 1872, Gregorian from 1873
    JulianDay day = 0;
    int line = 0; // in the file, from 1
};

struct TEraStartTable {
    std::u16string fileName; // as messages name the file
    std::vector<TEraStart> starts; // in file order
};

// The file's lines one at a time, as the caller reads and cuts them (e.g. from code page 932):
// the next line, or nothing after the last.
using TLineSource = std::function<std::optional<std::u16string_view>()>;

// The start days in the file's lines. Each line is read and let go before the next is asked
// for, so that memory grows with the start days alone, whatever number of blank lines and
// comments there are. A line that cannot be read (fewer or more than five fields), a date that
// does not exist and an era given twice for the same court raise EDateError naming the file and
// the line.
TEraStartTable readEraStarts(const TLineSource &nextLine, std::u16string fileName);
// The same for lines already held.
TEraStartTable readEraStarts(const std::vector<std::u16string> &lines, std::u16string fileName);

// The file's name beside the era data file.
constexpr char16_t eraStartFileName[] = u"JapCalStart.dat";
