#pragma once

#include <string>
#include <string_view>

// Paths as the system holds them: bytes, which need not be UTF-8. As text a path is held without
// loss: UTF-8 reads as usual, and each byte that is not part of valid UTF-8 becomes a lone
// surrogate U+DC80..U+DCFF, which turns back into the same byte. Every file access of the program
// goes through these, never through a decoding that would turn such bytes into U+FFFD.
// On Windows a path is the system's UTF-16 itself, and its bytes are UTF-8, only to show it.

std::u16string pathFromBytes(std::string_view bytes);
std::string pathToBytes(std::u16string_view path);

// A path as a message shows it: a byte that is not UTF-8, and a control character, as \xFF (on
// Windows a surrogate without its pair as \uDC80).
std::u16string displayPath(std::u16string_view path);

// The folder of a path: everything before its last component, without a trailing slash ("/" for
// a component at the root, "." for a name without a folder). Windows takes "\" as a slash too,
// and keeps a drive's root "C:\" whole.
std::u16string folderOfPath(std::u16string_view path);
// The last component of a path.
std::u16string fileNameOfPath(std::u16string_view path);
// The folder and the name with one slash between them, also when the folder is "/" or ends in one
// (on Windows a backslash).
std::u16string joinPath(std::u16string_view folder, std::u16string_view name);
