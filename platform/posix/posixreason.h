#pragma once

#include "filereason.h"

#include <string>
#include <sys/types.h>

// The system's error numbers and file types as the core's reasons (filereason.h).

// The reason for a system error number (errno).
TFileError fileErrorOf(int error);
// The same in Japanese.
std::u16string systemErrorReason(int error);
// What a file's mode (st_mode) says it is.
FileKind fileKindOf(mode_t mode);
// Why a file of this mode cannot be read or written as a text file; empty for a regular file.
std::u16string fileTypeReason(mode_t mode);
