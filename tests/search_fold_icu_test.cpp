// The era search's folding against the ICU folding that it replaced (tests/support/
// icusearchfold.cpp): on the shipped table's names and readings, on the romaji, katakana and
// half-width forms of every reading, on every text of the search tests, on every code point,
// and on random texts of the characters that folding treats apart.

#include "icusearchfold.h"
#include "qtprint.h"

#include <eraentry.h>
#include <eratable.h>
#include <searchfold.h>
#include <stringlist.h>
#include <widthcase.h>

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <unicode/translit.h>

namespace {

// Both forms of a text, folded as an item and as typed.
struct Folding {
    QString itemWritten, itemShortened, typedWritten, typedShortened;
    friend bool operator==(const Folding &, const Folding &) = default;
};

void PrintTo(const Folding &folding, std::ostream *out)
{
    *out << "item " << folding.itemWritten.toStdString() << " / " << folding.itemShortened.toStdString()
         << ", typed " << folding.typedWritten.toStdString() << " / " << folding.typedShortened.toStdString();
}

Folding folding(const FoldedText &item, const FoldedText &typed)
{
    return {QStringView(item.written).toString(), QStringView(item.shortened).toString(),
        QStringView(typed.written).toString(), QStringView(typed.shortened).toString()};
}

Folding portable(const QString &text)
{
    const std::u16string units = text.toStdU16String();
    return folding(foldItem(units), foldTyped(units));
}

Folding icu(const QString &text)
{
    return folding(IcuSearchFold::foldItem(text), IcuSearchFold::foldTyped(text));
}

std::string codes(const QString &text)
{
    std::string out = text.toStdString() + " [";
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16).toStdString() + " ";
    return out + "]";
}

// Every text folds as ICU folded it; the first 20 that do not are reported.
void expectIcuFolding(const QStringList &texts)
{
    int differ = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(codes(text));
        const Folding expected = icu(text);
        const Folding folded = portable(text);
        EXPECT_EQ(folded, expected);
        if (folded != expected && ++differ == 20)
            break;
    }
}

// One of ICU's own transliterators, by its name.
QString transformed(const char16_t *name, const QString &text)
{
    static std::map<std::u16string, std::unique_ptr<icu::Transliterator>> cache;
    auto &transliterator = cache[name];
    if (!transliterator) {
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(icu::Transliterator::createInstance(name, UTRANS_FORWARD, status));
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }
    icu::UnicodeString buffer(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(buffer);
    return QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
}

TCalDataArray shippedTable()
{
    TCalDataArray table;
    loadEraTable(QString::fromUtf8(NENRIN_SHIPPED_ERA_FILE).toStdU16String(), table);
    return table;
}

QStringList shippedReadings()
{
    QStringList readings;
    for (const TCalData &era : shippedTable())
        readings.append(QStringView(era.WagouYomi).toString());
    readings.removeDuplicates();
    return readings;
}

// A reading with ー for each vowel that lengthens the one before it (しょうわ: しょーわ); the
// vowel of a kana is the last letter of its romaji.
QString withLongVowelMarks(const QString &reading)
{
    QString marked;
    QChar before;
    for (const QChar kana : reading) {
        const QString vowel = transformed(u"Hiragana-Latin", QString(kana));
        const QString previous
            = before.isNull() ? QString() : transformed(u"Hiragana-Latin", QString(before));
        const bool lengthens = vowel.size() == 1 && !previous.isEmpty()
            && (previous.back() == vowel[0] || (previous.back() == u'o' && vowel[0] == u'u'));
        marked += lengthens ? QChar(u'ー') : kana;
        before = kana;
    }
    return marked;
}

// The ways a reading can be typed: hiragana, katakana, half-width; romaji with long vowels
// written out, left out, marked with macrons or circumflexes; capitals.
QStringList typings(const QString &reading)
{
    const QString marked = withLongVowelMarks(reading);
    const QString katakana = transformed(u"Hiragana-Katakana", marked);
    QStringList romaji {
        transformed(u"Hiragana-Latin", reading),
        transformed(u"Hiragana-Latin", QStringView(IcuSearchFold::foldItem(reading).shortened).toString()),
        transformed(u"Katakana-Latin", katakana),
    };
    QString circumflex = romaji.back();
    constexpr std::pair<char16_t, char16_t> hats[]
        = {{u'ā', u'â'}, {u'ī', u'î'}, {u'ū', u'û'}, {u'ē', u'ê'}, {u'ō', u'ô'}};
    for (const auto &[macron, hat] : hats)
        circumflex.replace(QChar(macron), QChar(hat));
    romaji.append(circumflex);
    for (qsizetype i = 0, n = romaji.size(); i < n; ++i) {
        romaji.append(romaji[i].toUpper());
        romaji.append(romaji[i].left(1).toUpper() + romaji[i].mid(1));
    }
    QStringList texts {
        reading,
        marked,
        transformed(u"Hiragana-Katakana", reading),
        katakana,
        transformed(u"Fullwidth-Halfwidth", transformed(u"Hiragana-Katakana", reading)),
        transformed(u"Fullwidth-Halfwidth", katakana),
        transformed(u"Halfwidth-Fullwidth", romaji.front()),
    };
    texts += romaji;
    return texts;
}

// Every string literal of a test source.
QStringList literalsOf(const char *name)
{
    QFile file(QStringLiteral(NENRIN_TESTS_DIR "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QString source = QString::fromUtf8(file.readAll());
    QStringList literals;
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    for (const QRegularExpressionMatch &match : literal.globalMatch(source))
        literals.append(match.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
    return literals;
}

std::u16string_view view(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.constData()), std::size_t(text.size())};
}

QString character(char32_t c)
{
    return c < 0x10000 ? QString(QChar(char16_t(c))) : QString::fromUcs4(&c, 1);
}

} // namespace

TEST(SearchFoldAgainstIcu, FoldsTheShippedNamesReadingsAndKeys)
{
    QStringList texts;
    for (const TCalData &era : shippedTable())
        texts << QStringView(era.Wagou).toString() << QStringView(era.WagouYomi).toString()
              << QStringView(eraKey(era)).toString();
    ASSERT_GT(texts.size(), 800);
    expectIcuFolding(texts);
}

TEST(SearchFoldAgainstIcu, FoldsEveryReadingAsItCanBeTypedAndWhileItIsTyped)
{
    QStringList texts;
    for (const QString &reading : shippedReadings())
        for (const QString &typing : typings(reading))
            for (qsizetype length = 1; length <= typing.size(); ++length)
                texts.append(typing.first(length));
    texts.removeDuplicates();
    ASSERT_GT(texts.size(), 10000);
    expectIcuFolding(texts);
}

TEST(SearchFoldAgainstIcu, FoldsEveryTextOfTheSearchTests)
{
    const QStringList texts = literalsOf("search_fold_test.cpp") + literalsOf("era_search_test.cpp");
    for (const char *expected :
        {"ｼｮｳﾜ", "tempyo", "ＡＢＣ[エービーシー]", "2002,ＡＢＣ,エービーシー", "showa k"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    expectIcuFolding(texts);
}

TEST(SearchFoldAgainstIcu, FoldsWidthAndCaseOfEveryCodePointAsNfkcCasefold)
{
    int differ = 0;
    std::u16string buffer;
    for (char32_t c = 0; c < 0x110000 && differ < 20; ++c) {
        const QString text = character(c); // lone surrogates as themselves
        const std::u16string_view folded = WidthCase::fold(view(text), buffer);
        const QString expected = IcuSearchFold::widthAndCase(text);
        SCOPED_TRACE(codes(text));
        EXPECT_EQ(
            QString(reinterpret_cast<const QChar *>(folded.data()), qsizetype(folded.size())), expected);
        differ += folded != view(expected);
    }
}

TEST(SearchFoldAgainstIcu, FoldsEveryCharacterOfThePlaneAloneAndBetweenRomaji)
{
    QStringList texts;
    for (char32_t c = 0; c < 0x10000; ++c) {
        const QString alone = character(c);
        texts << alone << QStringLiteral("ka") + alone + QStringLiteral("ha");
    }
    expectIcuFolding(texts);
}

TEST(SearchFoldAgainstIcu, FoldsEveryShortRomajiText)
{
    // Up to three letters, with the signs that romaji reads and a katakana among them.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz'~.ōカ");
    QStringList texts {QString()};
    for (qsizetype from = 0, length = 1; length <= 3; ++length) {
        const qsizetype to = texts.size();
        for (qsizetype i = from; i < to; ++i)
            for (const QChar c : letters)
                texts.append(texts[i] + c);
        from = to;
    }
    ASSERT_GT(texts.size(), 30000);
    // A line end at the end goes with unfinished letters (the search once matched them with
    // a pattern ending in $).
    for (qsizetype i = 0, count = texts.size(); i < count; ++i)
        texts.append(texts[i] + u'\n');
    expectIcuFolding(texts);
}

TEST(SearchFoldAgainstIcu, FoldsRandomTextsOfTheCharactersThatFoldingTreatsApart)
{
    // Romaji letters and signs (with marks, and the Cyrillic and Greek letters with macrons
    // that romaji also reads), kana and their marks, half-width and full-width forms,
    // compatibility characters, combining marks of several classes, Hangul jamo, characters
    // that stop romaji, and a few that folding removes or that case folding changes oddly.
    const QString alphabet = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzAKSTN'.,~-āōûêßæøþ"
        "\u0300\u0301\u0304\u0308\u0323\u0327\u3099\u309A"
        "あかがしじっつてのはぱまゃょわをんゝアカシッテハパャョワヲンヴヵヶヷヽーｱｶﾞｼｮｳﾜﾟｰ"
        "ＡＢｃ１㍻㋿①\u1100\u1161\u11A8가"
        "平成[] 1\n\r　"
        "éàüçñǖȳḗŋɛɐſĳǅﬁӣᾱꭰᏸㇰ゠・〜～㌔㍿\u00AD\u0344\u0345\u0F73");
    std::mt19937 random(26);
    QStringList texts;
    for (int i = 0; i < 30000; ++i) {
        QString text;
        for (int length = 1 + int(random() % 8); length > 0; --length)
            text += alphabet[qsizetype(random() % alphabet.size())];
        texts.append(text);
    }
    expectIcuFolding(texts);

    // Width and case alone, where marks need ordering and composing.
    int differ = 0;
    std::u16string buffer;
    for (const QString &text : texts) {
        const std::u16string_view folded = WidthCase::fold(view(text), buffer);
        const QString expected = IcuSearchFold::widthAndCase(text);
        SCOPED_TRACE(codes(text));
        EXPECT_EQ(
            QString(reinterpret_cast<const QChar *>(folded.data()), qsizetype(folded.size())), expected);
        if (folded != view(expected) && ++differ == 20)
            break;
    }
}
