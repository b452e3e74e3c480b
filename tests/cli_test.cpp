// nenrin-conv's logic called directly, without spawning the command: one line's conversion in
// each form and direction, the eras of a Western year, the command line, the encodings, and a
// run over standard input cut into pieces of any size.

#include <conversionrun.h>
#include <datesupport.h>
#include <erastart.h>
#include <lineconverter.h>
#include <options.h>
#include <textcodec.h>

#include <dateerror.h>
#include <ustring.h>

#include <gtest/gtest.h>

namespace {

const TEraStartTable &shippedStarts()
{
    // Read once on first use and shared by every test, as is the converter in plainConverter.
    static const TEraStartTable starts
        = readEraStarts(sourceLines("data/JapCalStart.csv"), u"JapCalStart.dat");
    return starts;
}

TLineConverter converterWith(TConvertOptions options)
{
    // Only the options vary between converters; the calendar and the era starts are always the
    // shipped ones.
    return TLineConverter(shippedCalendar(), shippedStarts(), options);
}

const TLineConverter &plainConverter()
{
    static const TLineConverter converter = converterWith({});
    return converter;
}

std::u16string converted(const TLineConverter &converter, std::u16string_view text)
{
    std::u16string out;
    converter.convert(text, out);
    return out;
}

struct ConversionCase {
    const char16_t *input;
    const char16_t *output;
};

// A date error is reported as a failure for that input, and the remaining cases still run.
void expectConversions(const TLineConverter &converter, std::initializer_list<ConversionCase> cases)
{
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(u8(c.input));
        try {
            EXPECT_EQ(u8(converted(converter, c.input)), u8(c.output));
        } catch (const EDateError &error) {
            ADD_FAILURE() << u8(error.Message());
        }
    }
}

} // namespace

TEST(LineConverter, WarekiToWestern)
{
    // Kanji numerals, 元 for one, 朔日 and 晦日 for the first and last day, letters such as H and S,
    // and the ㍻ ligature all read to the same numbers as their digit forms.
    expectConversions(plainConverter(),
        {
            {u"昭和64年1月7日", u"1989-01-07"},
            {u"H31.4.30", u"2019-04-30"},
            {u"R7/12/17", u"2025-12-17"},
            {u"慶応四年九月八日", u"1868-10-23"},
            {u"明治三十年五月十日", u"1897-05-10"},
            {u"元禄15年12月14日", u"1703-01-30"},
            // Julian up to 1582-10-04, Gregorian from the next day.
            {u"元仁元年閏七月朔日", u"1224-08-17"},
            {u"天正10年9月18日", u"1582-10-04"},
            {u"天正10年9月19日", u"1582-10-15"},
            {u"天保元年十二月晦日", u"1831-02-12"},
            // The last lunisolar day and the first Gregorian one.
            {u"明治5年12月2日", u"1872-12-31"},
            {u"明治6年1月1日", u"1873-01-01"},
            // Before an era began in its first year, and after it ended: accepted, as on the date tab.
            {u"平成元年1月7日", u"1989-01-07"},
            {u"昭和100年1月1日", u"2025-01-01"},
            // A year gives the Western year of its 干支; before Christ in ISO 8601's numbering.
            {u"天保元年", u"1830"},
            {u"㍻元年", u"1989"},
            {u"S64", u"1989"},
            {u"暦応3年", u"1340"},
            {u"北朝 暦応3年", u"1340"},
            {u"神武天皇元年", u"-0659"},
            {u"推古天皇元年", u"0593"},
        });
}

TEST(LineConverter, WesternToWareki)
{
    // A Western date reads the same in ISO form, with slashes, as 年月日 or in full-width digits.
    // 1989-01-07 is 昭和's last day and 1989-01-08 平成's first.
    expectConversions(plainConverter(),
        {
            {u"1989-01-07", u"昭和64年1月7日"},
            {u"1989/1/7", u"昭和64年1月7日"},
            {u"1989年1月7日", u"昭和64年1月7日"},
            {u"１９８９－０１－０７", u"昭和64年1月7日"},
            {u"1989-01-08", u"平成元年1月8日"},
            {u"1912-07-29", u"明治45年7月29日"},
            {u"1912-07-30", u"大正元年7月30日"},
            {u"1926-12-25", u"昭和元年12月25日"},
            {u"2019-04-30", u"平成31年4月30日"},
            {u"2019-05-01", u"令和元年5月1日"},
            {u"1873-01-01", u"明治6年1月1日"},
            {u"1872-12-31", u"明治5年12月2日"},
            {u"1582-10-04", u"天正10年9月18日"},
            {u"1582-10-15", u"天正10年9月19日"},
            {u"1703-01-30", u"元禄15年12月14日"},
            {u"1311-07-20", u"応長元年閏6月4日"},
            {u"1311-08-17", u"応長元年7月3日"},
            // Two readings, the era in force first, separated by a tab; both courts in 1331-1392.
            {u"1868-10-23", u"明治元年9月8日\t慶応4年9月8日"},
            {u"1350-04-04", u"南朝 正平5年2月27日\t北朝 観応元年2月27日\t北朝 貞和6年2月27日"},
            // A year: every era it belongs to, as the era table counts years.
            {u"1989", u"昭和64年\t平成元年"},
            {u"1989年", u"昭和64年\t平成元年"},
            {u"西暦1989年", u"昭和64年\t平成元年"},
            {u"2025", u"令和7年"},
            {u"749", u"天平21年\t天平感宝元年\t天平勝宝元年"},
            {u"300", u"応神天皇31年"},
        });
}

TEST(LineConverter, KanjiAndProleptic)
{
    // The kanji form changes only what is written on the era side. Western dates stay in digits
    // both ways.
    expectConversions(converterWith({TOutputForm::Kanji, TWesternReading::Historical}),
        {
            {u"1989-01-07", u"昭和六十四年一月七日"},
            {u"2025-12-20", u"令和七年十二月二十日"},
            {u"1311-07-20", u"応長元年閏六月四日"},
            {u"1868-10-23", u"明治元年九月八日\t慶応四年九月八日"},
            {u"1989", u"昭和六十四年\t平成元年"},
            // Western dates stay in digits.
            {u"昭和64年1月7日", u"1989-01-07"},
        });
    // The proleptic reading moves old dates by the Julian–Gregorian gap. 元仁元年閏七月朔日 is 1224-08-17
    // in the Julian calendar and 1224-08-24 read proleptically, 7 days apart. 天正10年9月18日 is
    // 1582-10-04 Julian and 1582-10-14 proleptic, 10 days apart.
    expectConversions(converterWith({TOutputForm::Plain, TWesternReading::ProlepticGregorian}),
        {
            {u"元仁元年閏七月朔日", u"1224-08-24"},
            {u"1311-07-20", u"応長元年6月26日"},
            {u"天正10年9月18日", u"1582-10-14"},
            {u"1221-07-21", u"承久3年6月23日"},
            {u"1582-10-10", u"天正10年9月14日"},
            {u"1989-01-07", u"昭和64年1月7日"},
            // 晦日 of a proleptic Gregorian month: 1500 was no leap year.
            {u"1500年2月晦日", u"明応9年1月20日"},
        });
}

TEST(LineConverter, ErrorsAreTheDateCoresMessages)
{
    // Whole messages are compared. For example, 令和99999999年 gives 2018 + 99999999 = 100002017,
    // which lies past the ±10000000 limit.
    const struct {
        const char16_t *input;
        const char16_t *message;
    } cases[] = {
        {u"", u"日付が入力されていません。"},
        {u"明示5年", u"「明示5年」の「明示」は和暦データにない年号です。"},
        {u"昭和64年13月1日", u"昭和64年13月はありません: 月は1から12までです。"},
        {u"元禄15年閏12月1日", u"元禄15年閏12月はありません: 元禄15年の閏月は閏8月です。"},
        {u"天保元年二月三十日", u"天保元年2月30日はありません: 天保元年2月は小の月で、29日までです。"},
        {u"明治5年12月3日",
            u"明治5年12月3日はありません: 旧暦は明治5年12月2日（1872年12月31日）で終わり、"
            u"その翌日が明治6年1月1日（1873年1月1日）です。"},
        {u"1582-10-10",
            u"1582年10月10日はありません: ユリウス暦の1582年10月4日の翌日がグレゴリオ暦の1582年10月15日です。"
            u"先発グレゴリオ暦の日付なら、その読み方を選んでください。"},
        {u"0444-12-31",
            u"445年1月24日（ユリウス暦）より前の日付は、暦のデータがないため和暦に換算できません。"
            u"年だけなら「歴史用」で換算できます。"},
        {u"2019-02-29", u"2019年2月29日はありません: 2019年2月は28日までです。"},
        {u"昭和0年", u"昭和0年はありません: 年は1（元年）からです。"},
        // A month without its day converts neither as a date nor as a year.
        {u"昭和64年1月", u"「昭和64年1月」には日がありません: 年月日か、年だけを書いてください。"},
        {u"1989-01", u"「1989-01」の「01」は「月-日」と読めません。"},
        {u"1989年1月", u"「1989年1月」には日がありません: 年月日か、年だけを書いてください。"},
        {u"99999999", u"99999999年は換算できる範囲（±10000000年）の外です。"},
        {u"令和99999999年", u"100002017年は換算できる範囲（±10000000年）の外です。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.input));
        // out is preset and checked afterwards: a conversion that throws must leave the output as
        // it was, with nothing half written.
        std::u16string out = u"before";
        try {
            plainConverter().convert(c.input, out);
            ADD_FAILURE() << "converted to " << u8(out);
        } catch (const EDateError &error) {
            EXPECT_EQ(u8(error.Message()), u8(c.message));
        }
        EXPECT_EQ(u8(out), "before");
    }
}

TEST(LineConverter, ADayOrYearBeforeEveryEraIsAnError)
{
    // An era table whose one era begins after the days asked, as a table cut short to the eras
    // still to come would be.
    const TEraStartTable starts = readEraStarts({u"未来,,2030,1,1"}, u"JapCalStart.dat");
    // One era starting in 2030 makes every earlier day and year fall before the table's first era.
    const TDateCalendar future({{u"未来", u"みらい", 2030}}, starts);
    // The same three errors must hold in every output form, JSON included.
    for (const TOutputForm form : {TOutputForm::Plain, TOutputForm::Kanji, TOutputForm::Json}) {
        SCOPED_TRACE(int(form));
        const TLineConverter converter(future, starts, {form, TWesternReading::Historical});
        const struct {
            const char16_t *input;
            const char16_t *message;
        } cases[] = {
            {u"1989-01-07", u"1989年1月7日は和暦データの最初の年号より前の日です。"},
            {u"2029-12-31", u"2029年12月31日は和暦データの最初の年号より前の日です。"},
            {u"1989", u"1989年は和暦データの最初の年号より前の年です。"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(u8(c.input));
            std::u16string out;
            try {
                converter.convert(c.input, out);
                ADD_FAILURE() << "converted to " << u8(out);
            } catch (const EDateError &error) {
                EXPECT_EQ(u8(error.Message()), u8(c.message));
            }
        }
        // Its first day has its reading.
        EXPECT_NE(u8(converted(converter, u"2030-01-01"))
                      .find(form == TOutputForm::Kanji ? "未来元年一月一日" : "未来元年1月1日"),
            std::string::npos);
    }
}

TEST(LineConverter, ErasOfAWesternYear)
{
    using Year = TLineConverter::TEraYear;
    // Indices come from the shipped era table, so a case names an era by its table name, court
    // suffix and all.
    const auto era = [](const char *name) { return eraIndex(name); };
    const struct {
        std::int64_t year;
        std::vector<Year> eras;
    } cases[] = {
        {1989, {{era("昭和"), 64, TCourt::Both}, {era("平成"), 1, TCourt::Both}}},
        {2100, {{era("令和"), 82, TCourt::Both}}},
        // The table's first era, before Christ: 紀元前660年 is -659 on a scale with a year 0.
        {-659, {{era("神武天皇"), 1, TCourt::Both}}},
        {-660, {}},
        // Each court's line apart: the northern court used 元徳 until 正慶 and 元弘 only from 1333.
        {1331, {{era("元徳"), 3, TCourt::Both}, {era("元弘"), 1, TCourt::South}}},
        {1332,
            {{era("元弘"), 2, TCourt::South}, {era("元徳"), 4, TCourt::North},
                {era("正慶（北朝）"), 1, TCourt::North}}},
        {1333, {{era("元弘"), 3, TCourt::Both}, {era("正慶（北朝）"), 2, TCourt::North}}},
        {1392, {{era("元中"), 9, TCourt::South}, {era("明徳"), 3, TCourt::Both}}},
        {1394, {{era("明徳"), 5, TCourt::Both}, {era("応永"), 1, TCourt::Both}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        // The order of the list is part of the expectation: the era in force, then the ones that
        // follow in the same year.
        EXPECT_EQ(plainConverter().erasOfYear(c.year), c.eras);
    }
}

TEST(LineConverter, JsonHoldsEveryField)
{
    const TLineConverter json = converterWith({TOutputForm::Json, TWesternReading::Historical});
    // The whole JSON line is compared, so the field order and null for a reading that names no
    // court are fixed.
    EXPECT_EQ(u8(converted(json, u"天保元年")),
        R"({"input":"天保元年","kind":"wareki_year","era":"天保","reading":"てんぽう","court":null,"year":1,)"
        R"("western_year":1830,"year_kanshi":"庚寅","year_kanshi_reading":"かのえとら","text":"天保元年",)"
        R"("kanji":"天保元年"})");
    // The day's Julian and Gregorian forms both appear: 1221-07-14 Julian is 1221-07-21 Gregorian,
    // which is why the proleptic test above reads 1221-07-21 as 承久3年6月23日.
    EXPECT_EQ(u8(converted(json, u"1221-07-14")),
        R"({"input":"1221-07-14","kind":"date","jdn":2167223,"western":"1221-07-14","julian":"1221-07-14",)"
        R"("gregorian":"1221-07-21","calendar":"julian","weekday":"水","weekday_number":3,"day_kanshi":"丙子",)"
        R"("day_kanshi_reading":"ひのえね","readings":[{"era":"承久","reading":"じょうきゅう","court":null,)"
        R"("year":3,"month":6,"leap":false,"day":23,"year_kanshi":"辛巳","year_kanshi_reading":"かのとみ",)"
        R"("text":"承久3年6月23日","kanji":"承久三年六月二十三日"}],"note":null})");
    // The calendar in which the date is written: Julian up to the reform, Gregorian from its first
    // day; proleptic Gregorian throughout on request.
    const TLineConverter proleptic = converterWith({TOutputForm::Json, TWesternReading::ProlepticGregorian});
    const struct {
        const TLineConverter &converter;
        const char16_t *input;
        const char *calendar;
    } calendars[] = {
        {json, u"1582-10-04", R"("calendar":"julian")"},
        {json, u"1582-10-15", R"("calendar":"gregorian")"},
        {json, u"天正10年9月19日", R"("calendar":"gregorian")"},
        {proleptic, u"1582-10-14", R"("calendar":"gregorian")"},
    };
    for (const auto &c : calendars) {
        SCOPED_TRACE(u8(c.input));
        const std::string line = u8(converted(c.converter, c.input));
        EXPECT_NE(line.find(c.calendar), std::string::npos) << line;
    }
    // A court's reading names its court; a date past its era's end carries the note.
    const std::string courts = u8(converted(json, u"1350-04-04"));
    EXPECT_NE(courts.find(R"("era":"正平","reading":"しょうへい","court":"南朝")"), std::string::npos)
        << courts;
    EXPECT_NE(courts.find(R"("era":"観応（北朝）","reading":"かんのう","court":"北朝")"), std::string::npos)
        << courts;
    // A year of a northern court's era, asked by its bare name, names that court.
    const std::string north = u8(converted(json, u"暦応3年"));
    EXPECT_NE(north.find(R"("era":"暦応（北朝）","reading":"りゃくおう","court":"北朝")"), std::string::npos)
        << north;
    const std::string late = u8(converted(json, u"昭和65年1月1日"));
    // 昭和65年1月1日 still converts, to 平成2年1月1日, and the note states where 昭和 ended.
    EXPECT_NE(
        late.find(R"("note":"昭和は昭和64年1月7日（1989年1月7日（土））までです。")"), std::string::npos)
        << late;
    EXPECT_NE(late.find(R"("text":"平成2年1月1日")"), std::string::npos) << late;
}

TEST(LineConverter, JsonAndIsoTexts)
{
    const struct {
        const char16_t *text;
        const char *json;
    } strings[] = {
        {u"", R"("")"},
        {u"昭和", R"("昭和")"},
        {u"a\"b\\c", R"("a\"b\\c")"},
        {u"\t\n\x1F\x7F", R"("\u0009\u000a\u001f\u007f")"},
        {u"\xD800", R"("\ud800")"},
    };
    for (const auto &c : strings) {
        SCOPED_TRACE(c.json);
        std::u16string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(u8(out), c.json);
    }
    // Years take at least four digits with any sign in front, year 0 exists, and 12345 keeps all
    // its five digits.
    const struct {
        TCivilDate date;
        const char *iso;
    } dates[] = {
        {{1989, 1, 7}, "1989-01-07"},
        {{445, 1, 24}, "0445-01-24"},
        {{0, 12, 31}, "0000-12-31"},
        {{-659, 2, 11}, "-0659-02-11"},
        {{12345, 10, 1}, "12345-10-01"},
    };
    for (const auto &c : dates) {
        SCOPED_TRACE(c.iso);
        EXPECT_EQ(u8(isoDateText(c.date)), c.iso);
    }
}

TEST(Options, ReadsTheCommandLine)
{
    // With no arguments, the result is plain output, the historical reading, UTF-8 and no inputs.
    const TOptions none = parseOptions({});
    EXPECT_EQ(none.convert.form, TOutputForm::Plain);
    EXPECT_EQ(none.convert.reading, TWesternReading::Historical);
    EXPECT_EQ(none.encoding, TEncoding::Utf8);
    EXPECT_FALSE(none.dataFile);
    EXPECT_TRUE(none.inputs.empty());

    // Options may come among the inputs. --data takes the next argument, --encoding=... takes its
    // value after the sign, and everything after "--" is input, "--json" and "-" included.
    const TOptions all = parseOptions({"1989", "--kanji", "--proleptic", "--data", "/tmp/x.dat",
        "--encoding=cp932", "H1.1.8", "--", "--json", "-"});
    EXPECT_EQ(all.convert.form, TOutputForm::Kanji);
    EXPECT_EQ(all.convert.reading, TWesternReading::ProlepticGregorian);
    EXPECT_EQ(all.encoding, TEncoding::Cp932);
    EXPECT_EQ(all.dataFile.value_or(""), "/tmp/x.dat");
    EXPECT_EQ(all.inputs, (std::vector<std::string> {"1989", "H1.1.8", "--json", "-"}));

    // A comma inside a value is no separator, so "--data=a,b.dat" names one file.
    EXPECT_EQ(
        parseOptions({"--json", "--data=a,b.dat", "--encoding", "utf-8"}).convert.form, TOutputForm::Json);
    EXPECT_EQ(parseOptions({"--data=a,b.dat"}).dataFile.value_or(""), "a,b.dat");
    // Each name of UTF-8, after an earlier choice of cp932: the last choice holds.
    for (const char *utf8 : {"utf-8", "UTF-8", "utf8"}) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(parseOptions({"--encoding=cp932", "--encoding", utf8}).encoding, TEncoding::Utf8);
    }
    // A lone "-" is a text to convert, as "-" is no option anywhere.
    EXPECT_EQ(parseOptions({"-", "1989"}).inputs, (std::vector<std::string> {"-", "1989"}));
    EXPECT_TRUE(parseOptions({"-h"}).help);
    EXPECT_TRUE(parseOptions({"--help"}).help);
    EXPECT_TRUE(parseOptions({"--version"}).version);
}

TEST(Options, UsageErrors)
{
    // --kanji and --json are refused in either order. A byte that is not UTF-8 in an option is
    // shown as U+FFFD.
    const struct {
        std::vector<std::string> arguments;
        const char16_t *message;
    } cases[] = {
        {{"--bogus"}, u"「--bogus」というオプションはありません。"},
        {{"-x"}, u"「-x」というオプションはありません。"},
        {{"--data"}, u"オプション --data の後に値がありません。"},
        {{"--data="}, u"--data に年号のデータファイルの名前がありません。"},
        {{"--encoding", "sjis"}, u"--encoding の「sjis」は読めません: utf-8 か cp932 を選んでください。"},
        {{"--kanji=1"}, u"オプション --kanji は値をとりません。"},
        {{"--kanji", "--json"}, u"--kanji と --json は一緒に使えません。"},
        {{"--json", "--kanji"}, u"--kanji と --json は一緒に使えません。"},
        {{"--\xFF"}, u"「--\uFFFD」というオプションはありません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.front());
        try {
            parseOptions(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const EUsageError &error) {
            EXPECT_EQ(u8(error.Message()), u8(c.message));
        }
    }
}

TEST(TextCodec, DecodesStrictly)
{
    const struct {
        std::string bytes;
        TEncoding encoding;
        std::optional<std::u16string> text;
    } cases[] = {
        {"", TEncoding::Utf8, u""},
        {"1989", TEncoding::Utf8, u"1989"},
        {"\xE6\x98\xAD\xE5\x92\x8C", TEncoding::Utf8, u"昭和"},
        {"\xF0\x9F\x98\x80", TEncoding::Utf8, u"\U0001F600"},
        // The first and last code point of each length, and those beside the surrogates.
        {"\xC2\x80\xDF\xBF", TEncoding::Utf8, u"\u0080\u07FF"},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", TEncoding::Utf8, u"\u0800\uD7FF\uE000\uFFFF"},
        {"\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", TEncoding::Utf8, u"\uE000\U00010000\U0010FFFF"},
        {"\xFF", TEncoding::Utf8, std::nullopt},
        {"\xC0\xAF", TEncoding::Utf8, std::nullopt}, // overlong
        {"\xE0\x80\xAF", TEncoding::Utf8, std::nullopt}, // overlong
        {"\xED\xA0\x80", TEncoding::Utf8, std::nullopt}, // a surrogate
        {"\xF4\x90\x80\x80", TEncoding::Utf8, std::nullopt}, // past U+10FFFF
        {"\xE6\x98", TEncoding::Utf8, std::nullopt}, // cut short
        {"\x8F\xBA\x98\x61", TEncoding::Cp932, u"昭和"},
        {"\x87\x7E", TEncoding::Cp932, u"㍻"},
        {"1989", TEncoding::Cp932, u"1989"},
        {"\x8F", TEncoding::Cp932, std::nullopt},
        {"\x85\x40", TEncoding::Cp932, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        std::u16string text = u"old";
        const bool read = decodeInto(c.bytes, c.encoding, text);
        EXPECT_EQ(read, c.text.has_value());
        // Only successful reads are compared and encoded back. Decoding and then encoding must
        // return the very same bytes, so each accepted form is also the one encodeInto writes.
        if (c.text && read) {
            EXPECT_EQ(u8(text), u8(*c.text));
            // What reads also writes back to the same bytes.
            std::string bytes;
            encodeInto(*c.text, c.encoding, bytes);
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST(TextCodec, EncodesAndShowsWhatCannotBeRead)
{
    // bytes is reused across the calls below and compared whole each time, so encodeInto replaces
    // its contents rather than appending.
    std::string bytes;
    encodeInto(u"昭和\U0001F600\xD800", TEncoding::Utf8, bytes);
    EXPECT_EQ(bytes, "\xE6\x98\xAD\xE5\x92\x8C\xF0\x9F\x98\x80\xEF\xBF\xBD");
    encodeInto(u"昭和64年", TEncoding::Cp932, bytes);
    EXPECT_EQ(bytes,
        "\x8F\xBA\x98\x61"
        "64\x94\x4E");
    encodeInto(u"a\U0001F600b", TEncoding::Cp932, bytes);
    EXPECT_EQ(bytes, "a??b");

    // Positions count bytes from 1, and a sequence cut short is reported at its lead byte. In the
    // third case, 1 + 3 + 3 + 3 + 4 + 4 + 4 = 22 bytes read, so the bad byte is the 23rd. The 100
    // bad bytes show as 80 escapes followed by "…".
    const struct {
        std::string bytes;
        TEncoding encoding;
        const char16_t *message;
    } cases[] = {
        {"\xE6\x98\xAD\xFF"
         "1",
            TEncoding::Utf8, u"UTF-8 として読めないバイトがあります（4 バイト目）: 「昭\\xFF1」"},
        {"\xE6\x98", TEncoding::Utf8, u"UTF-8 として読めないバイトがあります（1 バイト目）: 「\\xE6\\x98」"},
        // A character at each limit of each lead byte's second byte reads as itself.
        {"1\xE1\x80\x80\xED\x9F\xBF\xEE\x80\x80\xF1\x80\x80\x80\xF3\xBF\xBF\xBF\xF4\x8F\xBF\xBF\xFF",
            TEncoding::Utf8,
            u"UTF-8 として読めないバイトがあります（23 バイト目）: "
            u"「1\u1000\uD7FF\uE000\U00040000\U000FFFFF\U0010FFFF\\xFF」"},
        {"\x8F\xBA\x85\x40", TEncoding::Cp932,
            u"コードページ 932（Shift_JIS）として読めないバイトがあります（3 バイト目）: 「昭\\x85@」"},
        {std::string(100, '\xFF'), TEncoding::Utf8,
            u"UTF-8 として読めないバイトがあります（1 バイト目）: 「"
            u"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF"
            u"\\xFF"
            u"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF"
            u"\\xFF"
            u"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF"
            u"\\xFF"
            u"\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF"
            u"\\xFF…」"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.message));
        EXPECT_EQ(u8(undecodableMessage(c.bytes, c.encoding)), u8(c.message));
    }
    // The tab and the escape character show as \x escapes, so invisible characters in a message
    // can be seen.
    EXPECT_EQ(u8(printableMessage(u"「a\tb\x1B」")), u8(u"「a\\x09b\\x1B」"));
}

namespace {

// A run over standard input, its output and messages collected.
struct RunResult {
    std::string output;
    std::string errors;
    int status;
};

// Input is fed in pieces of a fixed size, so pieces end mid-character, mid-CRLF and mid-line. Both
// sinks return true, which tells the run that the write succeeded.
RunResult runOver(
    const std::string &input, std::size_t piece, const TLineConverter &converter = plainConverter())
{
    RunResult result;
    TConversionRun run(
        converter, TEncoding::Utf8,
        [&](std::u16string_view text) {
            result.output += toUtf8(text);
            return true;
        },
        [&](std::u16string_view text) {
            result.errors += toUtf8(text);
            return true;
        });
    // The last piece may be shorter, and substr then takes only what is left.
    for (std::size_t at = 0; at < input.size(); at += piece)
        run.feed(std::string_view(input).substr(at, piece));
    run.finish();
    result.status = run.status();
    return result;
}

} // namespace

TEST(ConversionRun, EveryLineGivesOneLineInAnyPieces)
{
    const std::string input = "\xEF\xBB\xBF昭和64年1月7日\r\n"
                              "明示5年\n"
                              "\n"
                              "1989\n"
                              "\xFF\n"
                              "1582-10-10\n"
                              "H31.4.30";
    // Seven input lines give seven output lines. A failed line gives an empty line, the last line
    // gets its newline though the input had none, and the byte order mark and the CR are dropped.
    const std::string output = "1989-01-07\n\n\n昭和64年\t平成元年\n\n\n2019-04-30\n";
    const std::string errors
        = "nenrin-conv: 2 行目: 「明示5年」の「明示」は和暦データにない年号です。\n"
          "nenrin-conv: 3 行目: 日付が入力されていません。\n"
          "nenrin-conv: 5 行目: UTF-8 として読めないバイトがあります（1 バイト目）: 「\\xFF」\n"
          "nenrin-conv: 6 行目: 1582年10月10日はありません: ユリウス暦の1582年10月4日の翌日がグレゴリオ暦の"
          "1582年10月15日です。先発グレゴリオ暦の日付なら、その読み方を選んでください。\n";
    for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), std::size_t(1 << 16)}) {
        SCOPED_TRACE(piece);
        const RunResult result = runOver(input, piece);
        EXPECT_EQ(result.output, output);
        EXPECT_EQ(result.errors, errors);
        // Status 1 means that at least one line failed.
        EXPECT_EQ(result.status, 1);
    }
    const RunResult good = runOver("1989-01-07\n天保元年\n", 3);
    EXPECT_EQ(good.output, "昭和64年1月7日\n1830\n");
    EXPECT_EQ(good.errors, "");
    EXPECT_EQ(good.status, 0);
    // Empty input writes nothing and still succeeds.
    const RunResult empty = runOver("", 1);
    EXPECT_EQ(empty.output, "");
    EXPECT_EQ(empty.status, 0);
}

TEST(ConversionRun, LongLinesArePassedOverUnheld)
{
    // The limit itself reads; one byte more does not, wherever the pieces end. A byte order mark
    // before line 1 is no part of it and does not count.
    const std::string atLimit = std::string(inputLineLimit - 4, ' ') + "1989";
    const std::string pastLimit = std::string(inputLineLimit - 3, ' ') + "1989";
    for (const std::size_t piece : {std::size_t(5), std::size_t(1 << 16)}) {
        SCOPED_TRACE(piece);
        const RunResult result = runOver(
            "\xEF\xBB\xBF" + atLimit + "\r\n" + pastLimit + "\n" + pastLimit + pastLimit + "\n2025", piece);
        EXPECT_EQ(result.output, "昭和64年\t平成元年\n\n\n令和7年\n");
        EXPECT_EQ(result.errors,
            "nenrin-conv: 2 行目: 行が長すぎます（4096 バイトまで）。\n"
            "nenrin-conv: 3 行目: 行が長すぎます（4096 バイトまで）。\n");
        // An over-long first line after a byte order mark still gives exactly one empty line.
        EXPECT_EQ(runOver("\xEF\xBB\xBF" + pastLimit + "\n", piece).output, "\n");
    }
}

TEST(ConversionRun, AByteOrderMarkPastLineOneIsNamed)
{
    // Only before line 1 is it a byte order mark; elsewhere it is a character of the line, which
    // the message names, since it shows as nothing.
    const RunResult result = runOver("\xEF\xBB\xBF"
                                     "1989\n\xEF\xBB\xBF"
                                     "2025\n",
        1 << 16);
    // The second line's mark is kept as text, so "2025" does not read as a year and its line
    // fails.
    EXPECT_EQ(result.output, "昭和64年\t平成元年\n\n");
    EXPECT_EQ(result.errors, "nenrin-conv: 2 行目: 「U+FEFF2025」の「U+FEFF」は和暦データにない年号です。\n");
    EXPECT_EQ(u8(printableMessage(u"「\uFEFF」")), "「U+FEFF」");
}

TEST(ConversionRun, JsonGivesAFailedInputAnObject)
{
    static const TLineConverter json = converterWith({TOutputForm::Json, TWesternReading::Historical});
    // A line whose bytes cannot be read, or that is too long, has "input" null. A read line keeps
    // its text, with control characters escaped.
    const RunResult result
        = runOver("明示5年\n\xFF\n" + std::string(inputLineLimit + 1, ' ') + "\n\"\x1B\n", 7, json);
    EXPECT_EQ(result.output,
        R"({"input":"明示5年","error":"「明示5年」の「明示」は和暦データにない年号です。"})"
        "\n"
        R"({"input":null,"error":"UTF-8 として読めないバイトがあります（1 バイト目）: 「\\xFF」"})"
        "\n"
        R"({"input":null,"error":"行が長すぎます（4096 バイトまで）。"})"
        "\n"
        R"({"input":"\"\u001b","error":"「\"\\x1B」は和暦データにない年号です。"})"
        "\n");
    EXPECT_EQ(result.status, 1);
}

TEST(ConversionRun, AFailedWriteStopsTheRun)
{
    // A sink fails at its first call; the run then writes nothing more to either and converts no
    // more input.
    for (const bool outputFails : {true, false}) {
        SCOPED_TRACE(outputFails);
        int outputCalls = 0;
        int errorCalls = 0;
        // The comma expressions count every call and return the sink's outcome. The output sink
        // fails when outputFails is true; otherwise the error sink does.
        TConversionRun run(
            plainConverter(), TEncoding::Utf8,
            [&](std::u16string_view) { return ++outputCalls, !outputFails; },
            [&](std::u16string_view) { return ++errorCalls, outputFails; });
        std::string lines;
        // Forty thousand lines fed twice, plus an argument, would produce thousands of writes if
        // the run went on after the first failure.
        for (int i = 0; i < 20000; ++i)
            lines += i % 2 ? "明示5年\n" : "1989\n";
        run.feed(lines);
        run.feed(lines);
        run.convertArgument("1989", 1);
        run.finish();
        EXPECT_TRUE(run.stopped());
        // The line before the first message goes out first, whichever fails.
        EXPECT_EQ(outputCalls, 1);
        EXPECT_EQ(errorCalls, outputFails ? 0 : 1);
    }
}

TEST(ConversionRun, CodePage932InAndOut)
{
    RunResult result;
    TConversionRun run(
        plainConverter(), TEncoding::Cp932,
        [&](std::u16string_view text) {
            std::string bytes;
            encodeInto(text, TEncoding::Cp932, bytes);
            result.output += bytes;
            return true;
        },
        [&](std::u16string_view text) {
            std::string bytes;
            encodeInto(text, TEncoding::Cp932, bytes);
            result.errors += bytes;
            return true;
        });
    run.feed("\x8F\xBA\x98\x61\x8C\xB3\x94\x4E\r\n" // 昭和元年
             "1926-12-25\n"
             "\x8F\xBA\xFF\n");
    run.finish();
    EXPECT_EQ(result.output,
        "1926\n\x8F\xBA\x98\x61\x8C\xB3\x94\x4E"
        "12\x8C\x8E"
        "25\x93\xFA\n\n");
    std::u16string errors;
    ASSERT_TRUE(decodeInto(result.errors, TEncoding::Cp932, errors));
    EXPECT_EQ(u8(errors),
        "nenrin-conv: 3 行目: コードページ 932（Shift_JIS）として読めないバイトがあります（3 バイト目）: "
        "「昭\\xFF」\n");
    // The one failed line makes the status 1, as it does with UTF-8.
    EXPECT_EQ(run.status(), 1);
}
