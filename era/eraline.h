#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits one line of the era data file into its fields. Fields are separated by commas; a
// field may be enclosed in double quotes and then hold commas, and the comma after a closing
// quote is passed over. The last character of a line is never taken for a quote or a comma:
// it always belongs to the last field, except that a last field opened with a quote loses it
// (its closing quote). An empty line has no fields.
std::vector<std::u16string> splitEraLine(std::u16string_view line);

// Appends the fields of one line to a list, as splitEraLine finds them.
void appendEraFields(std::vector<std::u16string> &fields, std::u16string_view line);
