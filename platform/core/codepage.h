#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text in files is code page 932 (Shift_JIS as written by Windows). Conversion goes through
// the table of cp932codec.h and is strict: invalid bytes or unrepresentable characters are
// reported, never replaced. Writing takes the characters that input methods type for a few
// Windows characters (〜 − ‖ — ¢ £ ¬) as those (～ － ∥ ― ￠ ￡ ￢), as Windows programs do, and
// composes a character with combining marks that cannot be written as they stand (カ and U+3099,
// as some systems paste ガ) into its composed form (NFC).
namespace CodePage932 {

std::optional<std::u16string> decode(std::string_view bytes);
std::optional<std::string> encode(std::u16string_view text);

// The first character (a whole surrogate pair), after composing, that code page 932 cannot
// represent, or an empty text when the whole text can be encoded.
std::u16string firstUnencodable(std::u16string_view text);

// A character as a message names it: itself, or its code point ("U+200F") when it would show as
// nothing or only as a mark on its neighbours: controls, format characters, spaces and
// separators, combining marks, private-use and unassigned code points, lone surrogates.
std::u16string shownCharacter(std::u16string_view character);

} // namespace CodePage932
