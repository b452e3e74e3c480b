#pragma once

#include <string>
#include <string_view>

// The forms in which the era picker compares texts when the text as typed occurs in no item:
// katakana read as hiragana, half-width kana and full-width letters and digits in their
// ordinary forms, letters in lower case, and romaji read as kana (Hepburn or kunrei, ん also
// written m before p, b and m). Readings are written with and without their long vowels, so a
// text has two forms: as written, and with each long vowel shortened (しょうわ, ショーワ and
// showa all shorten to しょわ).
struct FoldedText {
    std::u16string written;
    std::u16string shortened;
};

// An item of the picker, folded once when the picker is filled.
FoldedText foldItem(std::u16string_view text);
// Typed text, folded as an item is, except that romaji letters at its end that do not make a
// syllable yet (the "sh" of "showa" half typed) are left out.
FoldedText foldTyped(std::u16string_view text);
