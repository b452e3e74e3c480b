#pragma once

// What the forms take from the platform's core: the program's exceptions, the strict integer
// rule and the executable's path. The core is still built on Qt Core, so these few calls are a
// library of their own (forms_core) until it is standard C++ too.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// Raises the list-index error (EListError) for index; detail, when given, says what the valid
// indexes are.
[[noreturn]] void throwListIndexError(int index, std::u16string_view detail = {});
// Raises EListError with that message.
[[noreturn]] void throwListError(std::u16string_view message);
// The message of one of the program's own errors (meant for the user); nothing for any other.
std::optional<std::u16string> programErrorMessage(const std::exception &error);
// The text as an integer by the program's strict rule (TryStrToInt).
std::optional<int> strictInteger(std::u16string_view text);
// The executable's full path, as the system's bytes (see syspath.h).
std::u16string executableFilePath();
