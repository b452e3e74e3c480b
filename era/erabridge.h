#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the era table takes from platform/core, in standard types: the only place where the era
// library reaches it, so that the library itself stays standard C++ (erabridge.cpp converts).
namespace EraBridge {

// readTextFile: the text of a code page 932 file (raises EFOpenError or EEncodingError).
std::u16string readTextFile(const std::u16string &path);
// TTextLines: each line of the text in turn, cut at CR, LF and CR LF.
void forEachLine(std::u16string_view text, const std::function<void(std::u16string_view line)> &line);
// TryStrToInt, excerpt and displayPath.
std::optional<int> tryStrToInt(std::u16string_view text);
std::u16string excerpt(std::u16string_view text);
std::u16string displayPath(std::u16string_view path);

// The exceptions of platform/core, with their messages.
[[noreturn]] void throwListError(const std::u16string &message);
[[noreturn]] void throwConvertError(const std::u16string &message);
[[noreturn]] void throwFOpenError(const std::u16string &message);

} // namespace EraBridge
