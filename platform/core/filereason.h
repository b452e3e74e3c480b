#pragma once

#include <QString>
#include <sys/stat.h>

// Why a file operation failed, in Japanese, for the error messages that name the file: the
// system's own texts are English, and none of them may reach the user.

// The reason for a system error number (errno).
QString systemErrorReason(int error);
// Why a file of this type cannot be read or written as a text file: a folder, a FIFO, a device,
// a socket. Empty for a regular file.
QString fileTypeReason(mode_t mode);
// A size as the user reads it: "16 MiB" when it is whole mebibytes, else "16,777,217 バイト".
QString fileSizeText(qint64 bytes);
