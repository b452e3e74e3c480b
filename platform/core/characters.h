#pragma once

#include <string>
#include <string_view>

// What the core needs to know of characters beyond code page 932, from tables generated at build
// time from the character data the program used before (codegen/character_tablegen).
namespace Characters {

// The canonical combining class (0 for a starter).
unsigned combiningClass(char32_t c);
// Whether it is a combining mark (the categories Mn, Mc, Me).
bool isMark(char32_t c);
// Whether it shows as nothing or only as a mark on its neighbours: controls, format characters,
// spaces and separators, combining marks, private-use and unassigned code points, surrogates.
bool isInvisible(char32_t c);

// The simple case folding (one code point for one), as names that match without regard to case
// are compared.
char32_t caseFolded(char32_t c);

// The text in Unicode's Normalization Form C. A lone surrogate stays as it is.
std::u16string composedForm(std::u16string_view text);

} // namespace Characters
