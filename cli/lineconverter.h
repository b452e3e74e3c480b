#pragma once

#include <datecalendar.h>
#include <erastart.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The conversion of one line of nenrin-conv's input: a 和暦 date or year to the Western one, a
// Western date or year to 和暦, written as plain text, in kanji numerals or as a JSON object.

enum class TOutputForm { Plain, Kanji, Json };

struct TConvertOptions {
    TOutputForm form = TOutputForm::Plain;
    // How Western dates are read and written: Julian up to 1582-10-04, or proleptic Gregorian.
    TWesternReading reading = TWesternReading::Historical;
};

// An ISO 8601 date, the year with at least four digits and a sign before year 0 ("-0659-03-01").
std::u16string isoDateText(const TCivilDate &date);
// An ISO 8601 year: "1989", "0000" for 紀元前1年, "-0659" for 紀元前660年.
std::u16string isoYearText(std::int64_t year);
// The text as a JSON string, quotes included.
void appendJsonString(std::u16string &out, std::u16string_view text);

class TLineConverter {
public:
    TLineConverter(TDateCalendar calendar, const TEraStartTable &starts, TConvertOptions options);

    // Appends the conversion of one input (without its line end) to out; raises EDateError with
    // the date core's Japanese message when it cannot be converted, out then unchanged.
    void convert(std::u16string_view text, std::u16string &out) const;
    // Appends what the output line of an input that cannot be converted holds: nothing, or with
    // --json an object with the input (null when it could not be read) and the message.
    void appendFailure(
        std::optional<std::u16string_view> input, std::u16string_view message, std::u16string &out) const;

    // The eras in whose years a Western year (a year 0 scale) falls, as the era table counts
    // years: each with its year of the era and its court, the southern and common line first,
    // then the eras that the northern court alone used that year.
    struct TEraYear {
        std::size_t era;
        std::int64_t year;
        TCourt court;
        friend bool operator==(const TEraYear &, const TEraYear &) = default;
    };
    std::vector<TEraYear> erasOfYear(std::int64_t year) const;

    const TDateCalendar &calendar() const { return m_calendar; }

private:
    // An era in one court's line of eras, from the year in which that line began to use it.
    struct LineEra {
        std::int64_t from;
        std::size_t era;
    };
    void lineErasOfYear(
        const std::vector<LineEra> &line, std::int64_t year, std::vector<std::size_t> &out) const;

    void westernDate(const TCivilDate &date, std::u16string_view input, std::u16string &out) const;
    void westernYear(std::int64_t year, std::u16string_view input, std::u16string &out) const;
    void warekiDate(const TWarekiDate &date, std::u16string_view input, std::u16string &out) const;
    void warekiYear(std::size_t era, std::int64_t year, std::u16string_view input, std::u16string &out) const;
    void appendDay(JulianDay jdn, const std::vector<TWarekiReading> &readings, const std::u16string &note,
        std::u16string_view input, std::u16string &out) const;
    void appendReading(const TWarekiReading &reading, std::u16string &out) const;
    std::u16string eraYearKanji(std::size_t era, std::int64_t year, TCourt court) const;
    std::u16string westernIso(JulianDay jdn) const;
    void appendIso(JulianDay jdn, std::u16string &out) const;

    TDateCalendar m_calendar;
    TConvertOptions m_options;
    std::vector<LineEra> m_south; // the southern court's line and the common one
    std::vector<LineEra> m_north;
};
