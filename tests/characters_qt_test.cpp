// The core's character tables against Qt's character data, which the program used before, over
// every code point: combining classes, marks, the characters a message names by their code
// points, and NFC.

#include <characters.h>

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

namespace {

constexpr char32_t lastCodePoint = 0x10FFFF;

// Invisible, by Qt's general categories, means controls, formats, surrogates, private use,
// unassigned code points, every separator and every mark.
bool qtInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

std::u16string qtComposed(const std::u16string &text)
{
    // Qt's NFC stands as the expected value against which Characters::composedForm is judged.
    return QStringView(text).toString().normalized(QString::NormalizationForm_C).toStdU16String();
}

std::u16string textOf(char32_t c)
{
    // fromUcs4 gives a character past the basic plane as a surrogate pair.
    return QString::fromUcs4(&c, 1).toStdU16String();
}

} // namespace

TEST(Characters, ClassesMarksAndCaseFoldingAreQtsForEveryCodePoint)
{
    // The run stops after 20 differences, so a systematic mismatch reports a handful of code
    // points rather than a million failures.
    int differences = 0;
    for (char32_t c = 0; c <= lastCodePoint && differences < 20; ++c) {
        // For surrogate code points, Characters must leave case folding unchanged, so Qt's folding
        // is not compared there.
        const bool same = Characters::combiningClass(c) == QChar::combiningClass(c)
            && Characters::isMark(c) == QChar::isMark(c) && Characters::isInvisible(c) == qtInvisible(c)
            && (c >= 0xD800 && c <= 0xDFFF ? Characters::caseFolded(c) == c
                                           : Characters::caseFolded(c) == QChar::toCaseFolded(c));
        if (!same) {
            ++differences;
            ADD_FAILURE() << "U+" << std::hex << unsigned(c);
        }
    }
    EXPECT_FALSE(Characters::isInvisible(u'a'));
    // 0x110000 lies past lastCodePoint, and the core treats it as invisible.
    EXPECT_TRUE(Characters::isInvisible(0x110000));
}

// Each code point alone, its canonical decomposition and its compatibility one (which holds
// sequences of marks NFC must order and compose), as Qt composes them.
TEST(Characters, NfcIsQtsForEveryCodePointAndItsDecompositions)
{
    int differences = 0;
    for (char32_t c = 0; c <= lastCodePoint && differences < 20; ++c) {
        // Lone surrogates are skipped, as they are no characters for the three normalisations to
        // work on.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        // Each code point yields up to three inputs. The decomposed ones give composedForm
        // sequences of marks to reorder and recompose, not just the single character.
        for (const auto form :
            {QString::NormalizationForm_C, QString::NormalizationForm_D, QString::NormalizationForm_KD}) {
            const std::u16string input = text.normalized(form).toStdU16String();
            if (Characters::composedForm(input) != qtComposed(input)) {
                ++differences;
                ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " in form " << std::dec << int(form);
            }
        }
    }
}

TEST(Characters, NfcOrdersMarksAndComposesAcrossThemAsQtDoes)
{
    const struct {
        const char *name;
        std::u16string text;
    } cases[] = {
        {"marks out of order", u"a\u0302\u0323"},
        {"marks in order", u"a\u0323\u0302"},
        {"a mark of the same class blocks", u"a\u0346\u0301"},
        {"a mark that composed blocks nothing after it", u"a\u0301\u0301"},
        {"a starter blocks", u"a\u0062\u0301"},
        {"kana and voiced marks", u"\u304B\u3099\u30CF\u309A\u30A2\u3099"},
        {"Hangul jamo L V T", u"\u1100\u1161\u11A8\u1100\u1161"},
        {"a syllable and a trailing jamo", u"\uAC00\u11A8"},
        {"two starters that compose", u"\u0B47\u0B3E"},
        {"a lone surrogate", std::u16string(u"a\xD800\u0301")},
        {"a mark first", u"\u0301a"},
        {"beyond the basic plane", u"\U0001109A\U000110B9\U000110BA"},
        {"empty", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case, the empty text included, must come out exactly as Qt composes it, so
        // ordering marks by class and blocking rules are both covered.
        EXPECT_EQ(Characters::composedForm(c.text), qtComposed(c.text));
    }
    // U+1F600 becomes a surrogate pair in UTF-16, which checks that textOf handles code points
    // beyond the basic plane.
    EXPECT_EQ(textOf(0x1F600), u"\U0001F600");
}
