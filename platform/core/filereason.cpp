#include "filereason.h"

#include <QLocale>
#include <cerrno>

QString systemErrorReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("ファイルがありません");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスする権限がありません");
    case EISDIR:
        return QStringLiteral("フォルダーです");
    case ENOTDIR:
        return QStringLiteral("途中のフォルダーがフォルダーではありません");
    case ENOSPC:
        return QStringLiteral("ディスクの空きがありません");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の割り当てを超えました");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます (ファイルの大きさの制限を超えました)");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクです");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case ELOOP:
        return QStringLiteral("リンクが循環しているか、多すぎます");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM:
        return QStringLiteral("メモリーが足りません");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("使用中です");
    default:
        return QStringLiteral("システムのエラーです (エラー番号 %1)").arg(error);
    }
}

QString fileTypeReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダーです");
    if (S_ISFIFO(mode))
        return QStringLiteral("通常のファイルではなく、名前付きパイプ (FIFO) です");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("通常のファイルではなく、デバイスです");
    if (S_ISSOCK(mode))
        return QStringLiteral("通常のファイルではなく、ソケットです");
    return QStringLiteral("通常のファイルではありません");
}

QString fileSizeText(qint64 bytes)
{
    if (bytes % (1 << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    return QStringLiteral("%1 バイト").arg(QLocale(QLocale::Japanese, QLocale::Japan).toString(bytes));
}
