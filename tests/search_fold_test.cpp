// The forms in which the era picker compares texts: kana, width, case and romaji folded.

#include <searchfold.h>
#include <ustring.h>

#include <gtest/gtest.h>

TEST(SearchFold, ReadsTypedTextAsKana)
{
    const struct {
        const char *typed;
        const char *written;
        const char *shortened;
    } cases[] = {
        // Script, width and case.
        {"ショウワ", "しょうわ", "しょわ"},
        {"ｼｮｳﾜ", "しょうわ", "しょわ"},
        {"ｶﾞｸﾁｮｳ", "がくちょう", "がくちょ"},
        {"ショーワ", "しょおわ", "しょわ"},
        {"ＭＥＩＪＩ", "めいじ", "めいじ"},
        {"２０１９", "2019", "2019"},
        {"平成[へいせい]", "平成[へいせい]", "平成[へいせい]"},
        // Beyond the BMP: mathematical letters fold to plain ones, Deseret letters by case.
        {"𝐒𝐡𝐨𝐰𝐚", "しょわ", "しょわ"},
        {"𐐀", "𐐨", "𐐨"},
        // Old Hangul: a lead that makes no syllable with the vowel after it stays apart.
        {"ᄓᅡ", "ᄓᅡ", "ᄓᅡ"},
        // Hepburn, with and without long vowels.
        {"showa", "しょわ", "しょわ"},
        {"shouwa", "しょうわ", "しょわ"},
        {"shōwa", "しょうわ", "しょわ"},
        {"Shôwa", "しょうわ", "しょわ"},
        {"taishou", "たいしょう", "たいしょ"},
        {"jūei", "じゅうえい", "じゅえい"},
        {"heisei", "へいせい", "へいせい"},
        {"Meiji", "めいじ", "めいじ"},
        {"ōnin", "おうにん", "おにん"},
        {"chuukyou", "ちゅうきょう", "ちゅきょ"},
        {"matcha", "まっちゃ", "まっちゃ"},
        // Kunrei.
        {"syowa", "しょわ", "しょわ"},
        {"tyoukyou", "ちょうきょう", "ちょきょ"},
        {"zyouwa", "じょうわ", "じょわ"},
        {"zisyou", "じしょう", "じしょ"},
        {"titu", "ちつ", "ちつ"},
        {"huku", "ふく", "ふく"},
        // ん: m before p, b and m; nn; n before n and a vowel.
        {"tempyo", "てんぴょ", "てんぴょ"},
        {"tenpyou", "てんぴょう", "てんぴょ"},
        {"kemmu", "けんむ", "けんむ"},
        {"bumpo", "ぶんぽ", "ぶんぽ"},
        {"tennpyou", "てんぴょう", "てんぴょ"},
        {"onna", "おんな", "おんな"},
        {"onnna", "おんな", "おんな"},
        {"kan'ei", "かんえい", "かんえい"},
        // Letters at the end that make no syllable yet are left out; an n after a vowel is ん.
        {"sh", "", ""},
        {"showa k", "しょわ ", "しょわ "},
        {"ten", "てん", "てん"},
        {"tenp", "てん", "てん"},
        {"xyz", "", ""},
        {"平成h", "平成", "平成"},
        // U+D7FF, the code point before the surrogates, is valid UTF-16.
        {"\xED\x9F\xBFk", "\xED\x9F\xBF", "\xED\x9F\xBF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const FoldedText folded = foldTyped(*fromUtf8(c.typed));
        EXPECT_EQ(toUtf8(folded.written), c.written);
        EXPECT_EQ(toUtf8(folded.shortened), c.shortened);
    }
}

TEST(SearchFold, FoldsItemsAsTypedTextButKeepsTheirLastLetters)
{
    const struct {
        const char *item;
        const char *written;
        const char *shortened;
    } cases[] = {
        {"昭和[しょうわ]", "昭和[しょうわ]", "昭和[しょわ]"},
        {"神武天皇[じんむてんのう]", "神武天皇[じんむてんのう]", "神武天皇[じんむてんの]"},
        {"応永[おうえい]", "応永[おうえい]", "応永[おえい]"},
        {"大宝[たいほう]", "大宝[たいほう]", "大宝[たいほ]"},
        {"テスト[てすと]", "てすと[てすと]", "てすと[てすと]"},
        {"ＭＥＩＪＩ[ｴｰ]", "めいじ[ええ]", "めいじ[え]"},
        {"年号12[ねんごう12]", "年号12[ねんごう12]", "年号12[ねんご12]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        const FoldedText folded = foldItem(*fromUtf8(c.item));
        EXPECT_EQ(toUtf8(folded.written), c.written);
        EXPECT_EQ(toUtf8(folded.shortened), c.shortened);
    }
}

// A run of Latin letters longer than any reading is left as written.
TEST(SearchFold, LeavesRunsOfHundredsOfLettersAsWritten)
{
    const std::u16string longest(256, u'a');
    EXPECT_EQ(toUtf8(foldItem(longest).written), toUtf8(std::u16string(256, u'あ')));
    EXPECT_EQ(
        toUtf8(foldTyped(longest + u" showa").written), toUtf8(std::u16string(256, u'あ') + u" しょわ"));
    const std::u16string tooLong(257, u'a');
    EXPECT_EQ(toUtf8(foldItem(tooLong).written), toUtf8(tooLong));
    EXPECT_EQ(toUtf8(foldItem(tooLong + u"[showa]").written), toUtf8(tooLong + u"[showa]"));
}
