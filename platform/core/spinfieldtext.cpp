#include "spinfieldtext.h"

#include <QLocale>

namespace {

// What Japanese input methods commit for the minus key: the long vowel mark in kana mode (also
// in half width), the minus sign, and the hyphens.
bool isMinusLookAlike(QChar c)
{
    return c == u'ー' || c == u'ｰ' || c == u'−' || c == u'‐' || c == u'‑' || c == u'－';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString spinFieldInput(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'＋')
            c = u'+';
        else if (isMinusLookAlike(c))
            c = u'-';
    }
    // The counter word that an input method's conversion often adds to a number.
    if (result.size() >= 2 && result.endsWith(u'年') && isAsciiDigit(result[result.size() - 2]))
        result.chop(1);
    return result;
}

bool isSpinFieldCharacter(QChar c)
{
    return isAsciiDigit(c) || c == u'+' || c == u'-' || QLocale().decimalPoint() == c;
}

bool isUnfinishedNumber(QStringView text)
{
    const QString mapped = spinFieldInput(text);
    return mapped == u"-" || mapped == u"+";
}
