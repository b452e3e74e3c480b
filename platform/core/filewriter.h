#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file with bytes atomically: the bytes go to a temporary file beside it, which
// takes the file's place only once all of them are written. Raises EFCreateError with the
// message "<what> <path> に書き込めません: <reason>" otherwise; an existing file is left as it was.
void replaceFileContents(const QString &path, const QByteArray &bytes, const QString &what);
