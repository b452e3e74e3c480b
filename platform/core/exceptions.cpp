#include "exceptions.h"

EListError listIndexError(int index, const QString &detail)
{
    QString message = QStringLiteral("リストのインデックスが範囲外です (%1)").arg(index);
    message += detail.isEmpty() ? QStringLiteral("。") : QStringLiteral(": ") + detail;
    return EListError(message);
}

Exception::Exception(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}
