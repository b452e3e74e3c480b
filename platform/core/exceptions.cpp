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

QString excerpt(QStringView text)
{
    constexpr int maxCharacters = 80;
    qsizetype end = 0;
    for (int characters = 0; end < text.size(); ++characters) {
        if (characters == maxCharacters)
            return text.first(end).toString() + u'…';
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    }
    return text.toString();
}
