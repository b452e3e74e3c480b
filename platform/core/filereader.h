#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The bytes of a regular file, or of the regular file that a link leads to. Anything else (a
// FIFO, a device, a socket, a folder) is refused before it is opened, and the open never blocks,
// so no file can hang the program; a file larger than maxSize is refused unread. Raises
// EFOpenError "<what> <path> を読めません: <reason>" (the reason in Japanese).
std::string readRegularFile(std::u16string_view path, std::int64_t maxSize, std::u16string_view what);
