#include "eraline.h"

std::vector<std::u16string> splitEraLine(std::u16string_view line)
{
    std::vector<std::u16string> fields;
    if (!line.empty()) {
        fields.reserve(3); // as a line of the file has
        appendEraFields(fields, line);
    }
    return fields;
}

void appendEraFields(std::vector<std::u16string> &fields, std::u16string_view line)
{
    const std::size_t length = line.size();
    if (length == 0)
        return;
    // Positions count from 1, as a field from a to b is characters a .. b (empty when b < a).
    const auto field = [&](std::size_t from, std::size_t to) {
        return to < from ? std::u16string() : std::u16string(line.substr(from - 1, to - from + 1));
    };
    bool quoting = false;
    std::size_t start = 1;
    std::size_t i = 1;
    do {
        const char16_t c = line[i - 1];
        if (!quoting) {
            if (c == u'"') {
                quoting = true;
                ++start;
            } else if (c == u',') {
                fields.push_back(field(start, i - 1));
                start = i + 1;
            }
        } else if (c == u'"') {
            fields.push_back(field(start, i - 1));
            quoting = false;
            ++i; // the comma after the closing quote
            start = i + 1;
        }
        ++i;
    } while (i < length);
    fields.push_back(quoting ? field(start, length - 1) : field(start, length));
}
