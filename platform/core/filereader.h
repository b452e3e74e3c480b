#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a regular file, or of the regular file that a link leads to. Anything else (a
// FIFO, a device, a socket, a folder) is refused before it is opened, and the open never blocks,
// so no file can hang the program; a file larger than maxSize is refused unread. Raises
// EFOpenError "<what> <path> を読めません: <reason>" (the reason in Japanese).
QByteArray readRegularFile(const QString &path, qint64 maxSize, const QString &what);
