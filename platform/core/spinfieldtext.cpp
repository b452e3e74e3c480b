#include "spinfieldtext.h"

#include "system.h"

namespace {

// What Japanese input methods commit for the minus key: the long vowel mark in kana mode (also
// in half width), the minus sign, and the hyphens.
bool isMinusLookAlike(char16_t c)
{
    return c == u'ー' || c == u'ｰ' || c == u'−' || c == u'‐' || c == u'‑' || c == u'－';
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::u16string spinFieldInput(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t &c : result) {
        if (c >= u'０' && c <= u'９')
            c = char16_t(u'0' + (c - u'０'));
        else if (c == u'＋')
            c = u'+';
        else if (isMinusLookAlike(c))
            c = u'-';
    }
    // The counter word that an input method's conversion often adds to a number.
    if (result.size() >= 2 && result.back() == u'年' && isAsciiDigit(result[result.size() - 2]))
        result.pop_back();
    return result;
}

bool isSpinFieldCharacter(char16_t c)
{
    return isAsciiDigit(c) || c == u'+' || c == u'-' || localeDecimalPoint() == std::u16string_view(&c, 1);
}

bool isUnfinishedNumber(std::u16string_view text)
{
    const std::u16string mapped = spinFieldInput(text);
    return mapped == u"-" || mapped == u"+";
}
