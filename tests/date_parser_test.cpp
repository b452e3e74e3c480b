// The free-form reading of a date as people write it, called directly over the shipped era
// table.

#include "datesupport.h"

#include <dateerror.h>
#include <dateparser.h>
#include <text.h>

#include <gtest/gtest.h>

namespace {

using TKind = TParsedDate::TKind;

std::string fields(const TParsedDate &date)
{
    std::string text = date.kind == TKind::Wareki ? u8(shippedCalendar().eras()[date.era].name) : "西暦";
    text += " " + std::to_string(date.year) + " " + (date.leap ? "閏" : "") + std::to_string(date.month) + " "
        + std::to_string(date.day);
    return text;
}

std::string parseError(std::u16string_view text, const TDateCalendar &calendar = shippedCalendar(),
    TWesternReading reading = TWesternReading::Historical)
{
    try {
        const TParsedDate date = parseDate(text, calendar, reading);
        return "read as " + fields(date);
    } catch (const EDateError &e) {
        return u8(e.Message());
    }
}

} // namespace

TEST(DateParser, FormsPeopleWrite)
{
    const struct {
        const char *text;
        const char *fields; // era (西暦 for a Western date), year, month, day; 0 for what is not given
    } cases[] = {
        {"慶応四年九月八日", "慶応 4 9 8"},
        {"昭和64年1月7日", "昭和 64 1 7"},
        {"H31.4.30", "平成 31 4 30"},
        {"R7/12/17", "令和 7 12 17"},
        {"㍻元年", "平成 1 0 0"},
        {"元仁元年閏七月朔日", "元仁 1 閏7 1"},
        {"天保元年十二月晦日", "天保 1 12 30"}, // a 大の月
        {"明治三十年五月十日", "明治 30 5 10"},
        {"1868-10-23", "西暦 1868 10 23"},
        {"1868年10月23日", "西暦 1868 10 23"},
        // Kanji numerals: 〇, 廿, 卅, 大字, 百 and 千.
        {"二〇二五年十二月十七日", "西暦 2025 12 17"},
        {"千八百六十八年十月二十三日", "西暦 1868 10 23"},
        {"令和七年十二月廿日", "令和 7 12 20"},
        {"令和七年十二月廿一日", "令和 7 12 21"},
        {"天保元年十二月卅日", "天保 1 12 30"},
        {"令和弐年拾弐月参拾壱日", "令和 2 12 31"},
        {"明治参拾年五月拾日", "明治 30 5 10"},
        {"令和百年", "令和 100 0 0"},
        {"令和百二年", "令和 102 0 0"},
        {"昭和六四年", "昭和 64 0 0"},
        {"令和四十四万四千三百七十一年", "令和 444371 0 0"},
        {"令和一万年", "令和 10000 0 0"},
        {"令和千万年", "令和 10000000 0 0"},
        {"万治三年", "万治 3 0 0"},
        // Full-width digits and letters.
        {"昭和６４年１月７日", "昭和 64 1 7"},
        {"Ｈ３１．４．３０", "平成 31 4 30"},
        {"Ｒ７／１２／１７", "令和 7 12 17"},
        {"１８６８－１０－２３", "西暦 1868 10 23"},
        // The dashes that input methods type for "-".
        {"1989ー1ー7", "西暦 1989 1 7"},
        {"1989ｰ1ｰ7", "西暦 1989 1 7"},
        {"1989−1−7", "西暦 1989 1 7"},
        {"1989‐1‐7", "西暦 1989 1 7"},
        {"1989‑1‑7", "西暦 1989 1 7"},
        // 元年, 元日, 正月, 朔日, 晦日 of a 小の月, 閏 and うるう.
        {"令和元年元日", "令和 1 1 1"},
        {"昭和二年正月元日", "昭和 2 1 1"},
        {"天保二年正月朔日", "天保 2 1 1"},
        {"雄略天皇十一年閏正月朔日", "雄略天皇 11 閏1 1"},
        {"応長元年閏六月晦日", "応長 1 閏6 29"},
        {"応長元年うるう6月4日", "応長 1 閏6 4"},
        {"明治5年12月晦日", "明治 5 12 2"},
        {"平成31年2月晦日", "平成 31 2 28"},
        {"1900年2月晦日", "西暦 1900 2 28"},
        {"1500年2月晦日", "西暦 1500 2 29"}, // Julian
        // The era signs and letters, in either case.
        {"㍾45年7月29日", "明治 45 7 29"},
        {"㍽15年12月24日", "大正 15 12 24"},
        {"㍼64年1月7日", "昭和 64 1 7"},
        {"㍻31年4月30日", "平成 31 4 30"},
        {"㋿7年12月17日", "令和 7 12 17"},
        {"m45.7.29", "明治 45 7 29"},
        {"T15/12/24", "大正 15 12 24"},
        {"s64-1-7", "昭和 64 1 7"},
        {"ｈ31.4.30", "平成 31 4 30"},
        {"r元.5.1", "令和 1 5 1"},
        {"H31年4月30日", "平成 31 4 30"},
        {"S64", "昭和 64 0 0"},
        // Names without the table's court mark, with it, and the longest name that fits.
        {"暦応3年", "暦応（北朝） 3 0 0"},
        {"暦応（北朝）3年", "暦応（北朝） 3 0 0"},
        {"北朝 暦応3年", "暦応（北朝） 3 0 0"},
        {"南朝 正平5年2月27日", "正平 5 2 27"},
        {"北朝建武5年", "建武 5 0 0"},
        {"天平感宝元年", "天平感宝 1 0 0"},
        {"天平21年", "天平 21 0 0"},
        {"允恭天皇34年", "允恭天皇 34 0 0"},
        // 1年 is 元年; spaces between the parts; what stays unsaid.
        {"令和1年5月1日", "令和 1 5 1"},
        {" 昭和 64 年 1 月 7 日 ", "昭和 64 1 7"},
        {"昭和　64年　1月7日", "昭和 64 1 7"},
        {"平成31.4.30", "平成 31 4 30"},
        {"昭和64年1月", "昭和 64 1 0"},
        {"1868年10月23", "西暦 1868 10 23"},
        {"西暦1989年1月7日", "西暦 1989 1 7"},
        {"1868年", "西暦 1868 0 0"},
        {"1868", "西暦 1868 0 0"},
        {"1868/10/23", "西暦 1868 10 23"},
        {"1868.10.23", "西暦 1868 10 23"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseError(*fromUtf8(c.text)), std::string("read as ") + c.fields);
    }
}

TEST(DateParser, UnreadableTextNamesThePart)
{
    const std::string tooLong(100'000, 'x');
    const struct {
        std::u16string text;
        const char *message;
    } cases[] = {
        {u"", "日付が入力されていません。"},
        {u"　 ", "日付が入力されていません。"},
        {u"けいおう4年", "「けいおう4年」の「けいおう」は和暦データにない年号です。"},
        {u"Hello", "「Hello」は和暦データにない年号です。"},
        {u"Ｘ31.4.30", "「Ｘ31.4.30」の「Ｘ」は和暦データにない年号です。"},
        {u"平成", "「平成」には年がありません。"},
        {u"㍻", "「㍻」には年がありません。"},
        {u"元年5月", "「元年5月」には年号がありません。"},
        {u"南朝 暦応3年", "「南朝 暦応3年」の「南朝 暦応」は読めません: 暦応は北朝の年号です。"},
        {u"北朝 3年", "「北朝 3年」の「北朝」の後に年号がありません。"},
        {u"平成x年", "「平成x年」の「x年」は年として読めません。"},
        {u"平成三三十年", "「平成三三十年」の「三三十」は数として読めません。"},
        {u"平成十十年", "「平成十十年」の「十十」は数として読めません。"},
        {u"平成二廿年", "「平成二廿年」の「二廿」は数として読めません。"},
        {u"平成〇十年", "「平成〇十年」の「〇十」は数として読めません。"},
        {u"平成31年4月30日ごろ", "「平成31年4月30日ごろ」の「ごろ」が読めません。"},
        {u"平成31年4", "「平成31年4」の「4」の後に「月」がありません。"},
        {u"平成31年x月", "「平成31年x月」の「x月」は月として読めません。"},
        {u"平成31年4月x", "「平成31年4月x」の「x」は日として読めません。"},
        {u"令和2年3月元日", "「令和2年3月元日」の「元日」は1月1日のことで、この月の日ではありません。"},
        {u"1868/10-23", "「1868/10-23」の「10-23」は「月/日」と読めません。"},
        {u"1868/10/", "「1868/10/」は日として読めません。"},
        {u"1868年閏4月1日", "「1868年閏4月1日」の「閏」は西暦の日付にはありません: 閏月は旧暦の月です。"},
        {u"1868-0-23", "「1868-0-23」の「0」は月ではありません: 月は1から12までです。"},
        {u"1868/10/00", "「1868/10/00」の「00」は日ではありません: 日は1からです。"},
        {u"慶応4年〇月8日", "「慶応4年〇月8日」の「〇月」は月ではありません: 月は1から12までです。"},
        {u"慶応4年閏0月8日", "「慶応4年閏0月8日」の「閏0月」は月ではありません: 月は1から12までです。"},
        {u"慶応4年9月0日", "「慶応4年9月0日」の「0」は日ではありません: 日は1からです。"},
        {u"1868年10月23日 12時", "「1868年10月23日 12時」の「12時」が読めません。"},
        {u"1234567890年", "「1234567890年」の「1234567890」は大きすぎる数です。"},
        {u"平成一二三四五六七八九十一二三四五六七八九十一年",
            "「平成一二三四五六七八九十一二三四五六七八九十一年」の「一二三四五六七八九十一二三四五六七八九十"
            "一」は大きすぎる数です。"},
        {u"平成一二三四五六七八九〇年",
            "「平成一二三四五六七八九〇年」の「一二三四五六七八九〇」は大きすぎる数です。"},
        {u"平成一二三四五六七八九十年",
            "「平成一二三四五六七八九十年」の「一二三四五六七八九十」は数として読めません。"},
        {u"令和一万二万年", "「令和一万二万年」の「一万二万」は数として読めません。"},
        {u"令和万年", "「令和万年」の「万年」は年として読めません。"},
        // 晦日 needs the month's length: a month that does not exist says so.
        {u"応長元年閏7月晦日", "応長元年閏7月はありません: 応長元年の閏月は閏6月です。"},
        {u"1989年13月晦日", "1989年13月はありません: 月は1から12までです。"},
        {u"神武天皇元年1月晦日",
            "神武天皇元年（紀元前660年）は445年1月24日より前で、暦のデータがないため日付は換算できません。年"
            "だけなら「歴史用」で換算できます。"},
        // Long text is quoted in part.
        {std::u16string(100'000, u'あ'),
            "「ああああああああああああああああああああああああああああああああああああああああ…」の「あああ"
            "あああああああああああああああああああああああああああああああああああああ」は和暦データにない年"
            "号です。"},
        {std::u16string(100'000, u'一'), nullptr},
        {*fromUtf8(tooLong), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.text.substr(0, 40)));
        const std::string message = parseError(c.text);
        if (c.message)
            EXPECT_EQ(message, c.message);
        else
            EXPECT_EQ(message.rfind("「", 0), 0u) << message;
    }
}

// 晦日 of a Western month is its last day in the calendar the date is read in; a 和暦 month is
// lunisolar whatever the Western reading.
TEST(DateParser, TheLastDayIsThatOfTheCalendarReadIn)
{
    const struct {
        const char *text;
        TWesternReading reading;
        const char *fields;
    } cases[] = {
        {"1500年2月晦日", TWesternReading::Historical, "西暦 1500 2 29"},
        {"1500年2月晦日", TWesternReading::ProlepticGregorian, "西暦 1500 2 28"},
        {"1300年2月晦日", TWesternReading::ProlepticGregorian, "西暦 1300 2 28"},
        {"1200年2月晦日", TWesternReading::ProlepticGregorian, "西暦 1200 2 29"},
        {"1582年10月晦日", TWesternReading::Historical, "西暦 1582 10 31"},
        {"1700年2月晦日", TWesternReading::Historical, "西暦 1700 2 28"},
        {"1700年2月晦日", TWesternReading::ProlepticGregorian, "西暦 1700 2 28"},
        {"天保元年十二月晦日", TWesternReading::ProlepticGregorian, "天保 1 12 30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text)
            + (c.reading == TWesternReading::ProlepticGregorian ? " proleptic" : " historical"));
        EXPECT_EQ(
            parseError(*fromUtf8(c.text), shippedCalendar(), c.reading), std::string("read as ") + c.fields);
    }
}

// However long the text, it is read in one pass: spaces, digits and kanji by the hundred
// thousand.
TEST(DateParser, LongTextIsReadToTheEnd)
{
    std::u16string text
        = u"平成" + std::u16string(200'000, u' ') + u"31年" + std::u16string(200'000, u'　') + u"4月30日";
    EXPECT_EQ(parseError(text), "read as 平成 31 4 30");
    text = u"平成31年4月30日" + std::u16string(200'000, u'日');
    EXPECT_EQ(parseError(text).rfind("「平成31年4月30日日", 0), 0u);
}

TEST(DateParser, AnEraSignWhoseEraIsNotInTheTable)
{
    std::vector<TEraInfo> eras = shippedEras();
    eras.pop_back(); // 令和
    TEraStartTable starts = readEraStarts(sourceLines("data/JapCalStart.csv"), u"JapCalStart.dat");
    std::erase_if(starts.starts, [](const TEraStart &start) { return start.era == u"令和"; });
    const TDateCalendar calendar(eras, starts);
    EXPECT_EQ(parseError(u"㋿7年", calendar),
        "「㋿7年」の「㋿」の年号「令和」が和暦データにありません。");
    EXPECT_EQ(parseError(u"R7.1.1", calendar), "「R7.1.1」の「R」の年号「令和」が和暦データにありません。");
    EXPECT_EQ(parseError(u"令和7年", calendar), "「令和7年」の「令和」は和暦データにない年号です。");
}

// When the table holds a name twice, a sign stands for the first era of that name, as the name
// itself does.
TEST(DateParser, AnEraSignStandsForTheFirstEraOfItsName)
{
    std::vector<TEraInfo> eras = shippedEras();
    eras.push_back({u"平成", u"へいせい", 2100});
    const TDateCalendar calendar(
        eras, readEraStarts(sourceLines("data/JapCalStart.csv"), u"JapCalStart.dat"));
    for (const char16_t *text : {u"H2.1.1", u"㍻2年1月1日", u"平成2年1月1日"}) {
        SCOPED_TRACE(u8(text));
        EXPECT_EQ(parseDate(text, calendar, TWesternReading::Historical).era, eraIndex("平成"));
    }
}
