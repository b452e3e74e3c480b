#include "filewriter.h"

#include "exceptions.h"

#include <QDir>
#include <QSaveFile>

void replaceFileContents(const QString &path, const QByteArray &bytes, const QString &what)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    // A write cut short (a full disk, a size limit) can pass unreported by the flush; the
    // temporary file's size tells.
    const bool cutShort = written && file.size() != bytes.size();
    if (cutShort)
        file.cancelWriting();
    if (!written || cutShort || !file.commit()) {
        const QString reason = cutShort
            ? QStringLiteral(
                "書き込みが途中で失敗しました (ディスクの空きがないか、ファイルの大きさの制限を超えました)")
            : file.errorString();
        throw EFCreateError(
            QStringLiteral("%1 %2 に書き込めません: %3").arg(what, QDir::toNativeSeparators(path), reason));
    }
}
