#pragma once

#include "options.h"

#include <string>
#include <string_view>

// The input's and the output's encodings, into buffers that the caller keeps from one line to
// the next: UTF-8 (strictly: overlong forms, surrogates and values past U+10FFFF are errors)
// and code page 932.

// The bytes as text, replacing text; false when they are not valid in the encoding.
bool decodeInto(std::string_view bytes, TEncoding encoding, std::u16string &text);
// The text as bytes, replacing bytes: a lone surrogate as U+FFFD in UTF-8, a character that code
// page 932 cannot hold as "?".
void encodeInto(std::u16string_view text, TEncoding encoding, std::string &bytes);
