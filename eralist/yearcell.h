#pragma once

#include <string>
#include <string_view>

// The grid's year cells: the year as the era table gives it, followed by "年".
std::u16string yearCellText(int year);
// A cell with "年" appended when it has none.
std::u16string withYearSuffix(std::u16string_view cell);
// A cell cut before its first "年", and all that follows it.
std::u16string withoutYearSuffix(std::u16string_view cell);
