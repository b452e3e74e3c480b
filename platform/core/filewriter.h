#pragma once

#include <string_view>

// Replaces the file with bytes atomically: the bytes go to a new temporary file beside it, which
// takes the file's place only once all of them are on the disk; an existing file is left as it
// was otherwise. Only a new file or a regular file is written. A link is followed when it leads
// to a regular file, and then that file is replaced, in its own folder; a link to anything else
// (or to nothing), a folder, a FIFO, a device or a socket is refused and nothing is written.
// The temporary file has a short name of fixed length, is locked while it is written and removed
// when the write fails; those that killed runs left in the folder are removed first, but never
// one that another running copy of the program is still writing.
// Raises EFCreateError "<what> <path> に書き込めません: <reason>" (the reason in Japanese).
void replaceFileContents(std::u16string_view path, std::string_view bytes, std::u16string_view what);
