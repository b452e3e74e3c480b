#pragma once

#include "filereason.h"

#include <string>
#include <windows.h>

// The system's error codes and file types as the core's reasons (filereason.h).

// The reason for a system error code (GetLastError).
TFileError fileErrorOf(DWORD error);
// The same in Japanese.
std::u16string systemErrorReason(DWORD error);
// What an open handle is: a regular file, a folder, a device, a pipe. Other when it cannot tell.
FileKind fileKindOf(HANDLE file);
