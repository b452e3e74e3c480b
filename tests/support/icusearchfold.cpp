// The era search's folding as the program made it with ICU, before it had tables of its own:
// the reference that search_fold_icu_test compares them with.

#include "icusearchfold.h"

#include <exceptions.h>

#include <QRegularExpression>
#include <array>
#include <memory>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uniset.h>

namespace {

Exception icuError(UErrorCode status, int line = 0)
{
    return Exception(QStringLiteral("検索の読み替え規則を準備できません（ICU: %1、%2 行目）。")
                         .arg(QString::fromLatin1(u_errorName(status)), QString::number(line))
                         .toStdU16String());
}

const UChar *icuText(const QString &text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

QString toQString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Width and case: ICU's compatibility normalisation with case folding turns full-width letters
// and digits into ASCII, half-width kana into ordinary kana and capitals into small letters.
QString widthAndCase(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    static const icu::Normalizer2 *const normalizer = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (!normalizer)
        throw icuError(status);
    const icu::UnicodeString source(false, icuText(text), int(text.size()));
    if (normalizer->spanQuickCheckYes(source, status) == source.length())
        return text;
    const icu::UnicodeString folded = normalizer->normalize(source, status);
    if (U_FAILURE(status))
        throw icuError(status);
    return toQString(folded);
}

// Romaji as hiragana. ICU's Latin-Hiragana reads Hepburn; the rules before it bring the other
// common spellings to Hepburn. The cases are in tests/search_fold_test.cpp.
constexpr char16_t romajiRules[] = uR"(
# Long vowels marked with a macron or a circumflex.
ā > aa; ī > ii; ū > uu; ē > ee; ō > ou;
â > aa; î > ii; û > uu; ê > ee; ô > ou;
# Kunrei spellings. sh and ch pass first, so that their hu is not read as fu.
sh > sh; ch > ch;
si > shi; zi > ji; ti > chi; tu > tsu; hu > fu;
sy } [auo] > sh; ty } [auo] > ch; zy } [auo] > j; jy } [auo] > j;
# ん written nn (before a consonant or a third n), and m before p, b and m (tempyo, kemmu).
# Latin-Hiragana would read these as a doubled consonant (っ).
nn } n > ん;
n } n [aiueoy] > ん;
nn > ん;
m } [pbm] > ん;
::Latin-Hiragana;
)";

// The long-vowel rule: a vowel that repeats the vowel before it only lengthens it (かあ, しい,
// くう, ねえ, こお), as う does after o (こう); ー lengthens whatever comes before it. Kana by
// the vowel that they end in:
constexpr QStringView endingIn[] = {
    u"あかがさざただなはばぱまやゃらわぁゎ",
    u"いきぎしじちぢにひびぴみりゐぃ",
    u"うくぐすずつづぬふぶぷむゆゅるぅゔ",
    u"えけげせぜてでねへべぺめれゑぇ",
    u"おこごそぞとどのほぼぽもよょろをぉ",
};
constexpr QStringView vowels = u"あいうえお";

// A step of folding by ICU transliteration rules, applied to the texts that they may change.
class Transform {
public:
    // rules: ICU transliteration rules; changes: the characters that they may change, so that
    // texts without any (most era keys) skip ICU. The rules are built at their first use: ICU
    // takes a while to set up its transliterators, which the shipped era keys never need.
    Transform(const char16_t *rules, const char16_t *changes)
        : m_rules(rules)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_changes.applyPattern(icu::UnicodeString(changes), status);
        m_changes.freeze();
        if (U_FAILURE(status))
            throw icuError(status);
    }

    QString operator()(const QString &text)
    {
        if (m_changes.span(icuText(text), int(text.size()), USET_SPAN_NOT_CONTAINED) == text.size())
            return text;
        icu::UnicodeString buffer(icuText(text), int(text.size()));
        transliterator().transliterate(buffer);
        return toQString(buffer);
    }

private:
    icu::Transliterator &transliterator()
    {
        if (!m_transliterator) {
            UParseError where;
            UErrorCode status = U_ZERO_ERROR;
            m_transliterator.reset(icu::Transliterator::createFromRules(
                u"nenrin-search", icu::UnicodeString(m_rules), UTRANS_FORWARD, where, status));
            if (U_FAILURE(status)) {
                m_transliterator.reset();
                throw icuError(status, where.line);
            }
        }
        return *m_transliterator;
    }

    const char16_t *m_rules;
    std::unique_ptr<icu::Transliterator> m_transliterator;
    icu::UnicodeSet m_changes;
};

QString katakanaToHiragana(const QString &text)
{
    static Transform transform(u"::Katakana-Hiragana;", u"[:Katakana:]");
    return transform(text);
}

QString romajiToHiragana(const QString &text)
{
    static Transform transform(romajiRules, u"[:Latin:]");
    return transform(text);
}

// The vowel that a character ends in, an index into vowels; -1 for none.
int vowelOf(QChar c)
{
    constexpr char16_t first = u'ぁ';
    static const auto table = [] {
        std::array<signed char, 0x60> vowelAt;
        vowelAt.fill(-1);
        for (int v = 0; v < int(std::size(endingIn)); ++v)
            for (const QChar kana : endingIn[v])
                vowelAt[kana.unicode() - first] = v;
        return vowelAt;
    }();
    const unsigned at = c.unicode() - first;
    return at < table.size() ? table[at] : -1;
}

QString shortened(const QString &text)
{
    constexpr int u = 2, o = 4;
    // Most texts lose nothing: they are copied only from their first dropped character on.
    QString result;
    bool dropped = false;
    int previous = -1; // the vowel of the last character kept
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int vowel = vowelOf(c);
        const bool lengthens = c == u'ー'
            || (vowel >= 0 && c == vowels[vowel] && previous >= 0
                && (vowel == previous || (vowel == u && previous == o)));
        if (lengthens && !dropped) {
            result = text.first(i);
            dropped = true;
        }
        if (lengthens)
            continue;
        if (dropped)
            result.append(c);
        previous = vowel;
    }
    return dropped ? result : text;
}

FoldedText forms(const QString &kana)
{
    return {kana.toStdU16String(), shortened(kana).toStdU16String()};
}

} // namespace

namespace IcuSearchFold {

QString widthAndCase(const QString &text)
{
    return ::widthAndCase(text);
}

QString katakanaToHiragana(const QString &text)
{
    return ::katakanaToHiragana(text);
}

FoldedText foldItem(const QString &text)
{
    return forms(romajiToHiragana(katakanaToHiragana(widthAndCase(text))));
}

FoldedText foldTyped(const QString &text)
{
    // Consonants at the end, but an n after a vowel, which is already ん.
    static const QRegularExpression unfinished(QStringLiteral("([aeiouāīūēōâîûêô]n)?[b-df-hj-np-tv-z]*$"));
    QString folded = katakanaToHiragana(widthAndCase(text));
    const QRegularExpressionMatch end = unfinished.match(folded);
    if (end.capturedLength() > end.capturedLength(1))
        folded = folded.first(end.capturedStart()) + end.captured(1);
    return forms(romajiToHiragana(folded));
}

} // namespace IcuSearchFold
