#include "csvline.h"

#include <algorithm>
#include <vector>

std::u16string csvField(std::u16string_view cell)
{
    const auto special = [](char16_t c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; };
    if (std::none_of(cell.begin(), cell.end(), special))
        return std::u16string(cell);
    std::u16string quoted = u"\"";
    for (const char16_t c : cell) {
        quoted += c;
        if (c == u'"')
            quoted += c;
    }
    return quoted + u'"';
}

std::u16string exportLine(std::u16string_view year, std::u16string_view wagou, std::u16string_view wagouYomi,
    const ExportColumns &columns)
{
    const bool chosen[]
        = {columns.all || columns.year, columns.all || columns.wagou, columns.all || columns.wagouYomi};
    const std::u16string_view fields[] = {year, wagou, wagouYomi};
    // Every chosen column keeps its field, an empty one too: a reader puts each field into the
    // column it stands for.
    std::u16string line;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (!chosen[i])
            continue;
        if (count++ > 0)
            line += u',';
        line += fields[i];
    }
    // A line that is one empty field is quoted: readers skip an empty line, or read it as no field.
    if (count == 1 && line.empty())
        return u"\"\"";
    return line;
}
