#include "spinfieldtext.h"

#include <QLocale>

QString spinFieldInput(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'＋')
            c = u'+';
        else if (c == u'－')
            c = u'-';
    }
    return result;
}

bool isSpinFieldCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QLocale().decimalPoint() == c;
}
