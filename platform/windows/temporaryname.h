#pragma once

#include <string>
#include <string_view>

// The program's temporary files are named ".nenrin-", ten random letters of [0-9a-z], ".tmp":
// short and of one length, so that any name the file system accepts can be written, and
// recognisable, so that those that a run left behind can be removed.

// A new name of that form.
std::u16string temporaryName();
// Whether a name is of that form.
bool isTemporaryName(std::u16string_view name);
