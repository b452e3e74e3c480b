#pragma once

#include "options.h"

#include <string_view>

// The one place where nenrin-conv's text leaves the program, so that a system whose console
// takes text in its own form (wide characters) can be given it here.

enum class TStream { Output, Errors };

// Writes the text to standard output or standard error in the encoding; a character that the
// encoding cannot hold is written as "?". False when the write failed.
bool writeText(TStream stream, std::u16string_view text, TEncoding encoding);
