#pragma once

#include "options.h"

#include <system.h>

#include <string_view>

// The one place where nenrin-conv's text leaves the program, so that a system whose console
// takes text in its own form (wide characters) can be given it here.

enum class TStream { Output, Errors };

// Writes the text to standard output or standard error in the encoding at once; a character that
// the encoding cannot hold is written as "?". How the write ended.
TStreamWrite writeText(TStream stream, std::u16string_view text, TEncoding encoding);
