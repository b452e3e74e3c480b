// Integers, code page 932 and text files.

#include "qtprint.h"

#include <codepage.h>
#include <exceptions.h>
#include <stringlist.h>
#include <sysutils.h>
#include <ustring.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Bytes as lower-case hexadecimal digits.
std::string hexOf(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex += digits[static_cast<unsigned char>(byte) >> 4];
        hex += digits[static_cast<unsigned char>(byte) & 0xF];
    }
    return hex;
}

} // namespace

TEST(StrictInteger, AcceptsOnlySignAndAsciiDigitsIn32Bits)
{
    const struct {
        const char *text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"2000", 2000},
        {"+7", 7},
        {"-660", -660},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TryStrToInt(fromAscii(c.text)), c.value) << c.text;
    EXPECT_EQ(TryStrToInt(u"２０００"), std::nullopt);
    EXPECT_THROW(StrToInt(u"x"), EConvertError);
}

// The portable white space is Qt's, which trimmed the program's texts before: every UTF-16 unit.
TEST(TextHelpers, WhiteSpaceIsQtsOverEveryUnit)
{
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        SCOPED_TRACE(unsigned(unit));
        EXPECT_EQ(isSpaceCharacter(char16_t(unit)), QChar(char16_t(unit)).isSpace());
    }
}

TEST(CodePage932, RoundTripsJapaneseAndWindowsCharacters)
{
    const std::u16string text = u"平成（北朝）～①㈱";
    const auto bytes = CodePage932::encode(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(hexOf(*bytes), "95bd90ac8169966b92a9816a81608740878a");
    EXPECT_EQ(CodePage932::decode(*bytes), text);
}

TEST(CodePage932, ReportsWhatItCannotConvert)
{
    EXPECT_FALSE(CodePage932::decode("\x95\xbd\xff"));
    EXPECT_FALSE(CodePage932::decode("\x95"));
    EXPECT_FALSE(CodePage932::encode(u"a😀"));
    EXPECT_EQ(CodePage932::firstUnencodable(u"明治😀x"), u"😀");
    EXPECT_EQ(CodePage932::firstUnencodable(u"明治"), u"");
}

// Decomposed kana, as some systems paste them, are written composed; characters that code page
// 932 holds as they stand keep their own bytes, though composing would change them.
TEST(CodePage932, ComposesOnlyWhatCannotBeWrittenAsItStands)
{
    const struct {
        const char16_t *text;
        const char *hex; // empty: cannot be written
    } cases[] = {
        {u"\u30AB\u3099", "834b"}, // カ + voiced mark: ガ
        {u"\u30CF\u309A", "8370"}, // ハ + semi-voiced mark: パ
        {u"\u304B\u3099\u304D", "82aa82ab"}, // か + voiced mark, then き: がき
        {u"\u0415\u0308", "8446"}, // Е + diaeresis: Ё
        {u"\u212B", "81f0"}, // ANGSTROM SIGN, which NFC makes U+00C5
        {u"\uFA10", "fa9c"}, // a compatibility ideograph, which NFC makes U+585A
        {u"\u212B\u30AB\u3099", "81f0834b"}, {u"\u309B", "814a"}, // the spacing voiced mark stays what it is
        {u"a\u0301", ""}, // á: composed, and still not in code page 932
        {u"\u3099", ""}, // a voiced mark with nothing to compose with
        {u"\u30A2\u3099", ""}, // ア has no voiced form
    };
    for (const auto &c : cases) {
        const std::u16string text = c.text;
        SCOPED_TRACE(toUtf8(text));
        const auto bytes = CodePage932::encode(text);
        EXPECT_EQ(bytes ? hexOf(*bytes) : std::string(), c.hex);
        EXPECT_EQ(CodePage932::firstUnencodable(text).empty(), bytes.has_value());
    }
}

TEST(CodePage932, NamesAnInvisibleCharacterByItsCodePoint)
{
    const struct {
        const char16_t *text;
        const char16_t *first; // firstUnencodable
        const char *shown;
    } cases[] = {
        {u"a\u200Fb", u"\u200F", "U+200F"}, // RIGHT-TO-LEFT MARK
        {u"\u200B", u"\u200B", "U+200B"}, // ZERO WIDTH SPACE
        {u"\uFEFFx", u"\uFEFF", "U+FEFF"}, // BYTE ORDER MARK
        {u"\u0085", u"\u0085", "U+0085"}, // NEXT LINE, a control
        {u"\u00A0", u"\u00A0", "U+00A0"}, // NO-BREAK SPACE
        {u"\u2028", u"\u2028", "U+2028"}, // LINE SEPARATOR
        {u"x\u3099", u"\u3099", "U+3099"}, // a mark that composes with nothing
        {u"\U000E0001", u"\U000E0001", "U+E0001"}, // LANGUAGE TAG
        {u"\U000F0000", u"\U000F0000", "U+F0000"}, // private use
        {u"\xD800", u"\xD800", "U+D800"}, // a lone surrogate
        {u"a\u0301", u"\u00E1", "\u00E1"}, // composed first: á shows as itself
        {u"\U0001F600", u"\U0001F600", "\U0001F600"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const std::u16string first = CodePage932::firstUnencodable(c.text);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(toUtf8(CodePage932::shownCharacter(first)), c.shown);
    }
}

TEST(TextLines, SplitAtCrLfAndCrLfAndStopAtZero)
{
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
        {"a\r\n\r\n", {"a", ""}},
        {std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {std::string("\0a", 2), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitTextLines(c.bytes), c.lines) << hexOf(c.bytes);
}

class TextFile : public ::testing::Test {
protected:
    std::u16string path(const char *name) const
    {
        return dir.filePath(QString::fromUtf8(name)).toStdU16String();
    }
    QByteArray read(const char *name) const
    {
        QFile file(QStringView(path(name)).toString());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(TextFile, SavesCrLfAfterEveryLineInCodePage932AndLoadsItBack)
{
    TStringList list;
    list.Add(u"1868,明治,めいじ");
    list.Add(u"");
    list.SaveToFile(path("out.txt"));
    EXPECT_EQ(read("out.txt"), QByteArray("1868,\x96\xbe\x8e\xa1,\x82\xdf\x82\xa2\x82\xb6\r\n\r\n"));
    TStringList back;
    back.LoadFromFile(path("out.txt"));
    EXPECT_EQ(back.lines(), list.lines());
}

TEST_F(TextFile, ErrorsNameTheFileAndLine)
{
    TStringList list;
    try {
        list.LoadFromFile(path("missing.dat"));
        FAIL();
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(e.Message().find(path("missing.dat")) != std::u16string::npos) << e.what();
    }
    QFile bad(QStringView(path("bad.dat")).toString());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("ok\r\nstill ok\r\n\x95\xbd\xff\r\n");
    bad.close();
    try {
        list.LoadFromFile(path("bad.dat"));
        FAIL();
    } catch (const EEncodingError &e) {
        EXPECT_TRUE(e.Message().find(u"3 行目") != std::u16string::npos) << e.what();
    }
    EXPECT_THROW(list[0], EListError);
}

TEST_F(TextFile, FailedSaveKeepsTheOldFile)
{
    QFile old(QStringView(path("keep.txt")).toString());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
    old.close();
    TStringList list;
    list.Add(u"good");
    list.Add(u"bad 😀");
    try {
        list.SaveToFile(path("keep.txt"));
        FAIL();
    } catch (const EEncodingError &e) {
        EXPECT_TRUE(e.Message().find(path("keep.txt")) != std::u16string::npos) << e.what();
        EXPECT_TRUE(e.Message().find(u"2 行目の「😀」") != std::u16string::npos) << e.what();
    }
    EXPECT_EQ(read("keep.txt"), QByteArray("old\r\n"));
    list.Clear();
    list.Add(u"good");
    EXPECT_THROW(list.SaveToFile(path("no/such/folder/x.txt")), EFCreateError);
}
