#pragma once

#include <array>
#include <string>

// The modern eras of the quick conversion, with the Western year of each era's year 0.
struct ModernEra {
    const char16_t *name;
    int offset;
};

inline constexpr std::array<ModernEra, 5> modernEras = {{
    {u"明治", 1867},
    {u"大正", 1911},
    {u"昭和", 1925},
    {u"平成", 1988},
    {u"令和", 2018},
}};

// The offset of the era at index, 0 for an index that names none (nothing selected).
int modernEraOffset(int index);
// Year n of the era with that offset as a Western year: "2000年", a plain signed number.
std::u16string modernEraToWesternText(int n, int offset);
// Western year y in the era with that offset: "元年", "12年", or "--------" before it began.
std::u16string westernToModernEraText(int y, int offset);
