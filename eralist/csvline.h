#pragma once

#include <string>
#include <string_view>

// A cell as a field of a comma-separated line: enclosed in double quotes, with its own double
// quotes doubled, when it holds a comma, a double quote, CR or LF (a line break stays inside the
// quotes, so that a reader gets the cell back whole); otherwise as it is.
std::u16string csvField(std::u16string_view cell);

// Which columns an export line holds.
struct ExportColumns {
    bool all; // all three, whatever the others say
    bool year;
    bool wagou;
    bool wagouYomi;
};

// One export line from a row's fields (already made by csvField): all three fields, or the
// chosen ones in column order, separated by commas; an empty field keeps its place, and a line
// of one empty field is written as "".
std::u16string exportLine(std::u16string_view year, std::u16string_view wagou, std::u16string_view wagouYomi,
    const ExportColumns &columns);
