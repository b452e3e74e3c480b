#pragma once

#include <string>
#include <string_view>

// Maps text typed, committed by an input method or pasted to what a spin field takes: full-width
// digits and signs become their ASCII forms; the dashes that input methods commit for the minus
// key (ー ｰ − ‐ ‑) become '-'; one 年 after a digit at the end is dropped (２０００年 is 2000).
// Everything else stays as it is.
std::u16string spinFieldInput(std::u16string_view text);
// Whether a spin field takes the character: digits, signs and the decimal separator.
bool isSpinFieldCharacter(char16_t c);
// Whether the text is a sign alone, in any of the forms above: a number still being typed,
// which stands for no value yet.
bool isUnfinishedNumber(std::u16string_view text);
