// The era data file's lines split into fields and read into the era table.

#include <eraline.h>
#include <eratable.h>
#include <ustring.h>

#include <gtest/gtest.h>

#include <exception>
#include <utility>

namespace {

// The fields as UTF-8, so that a failure reads as text.
std::vector<std::string> utf8Fields(std::u16string_view line)
{
    std::vector<std::string> fields;
    for (const std::u16string &field : splitEraLine(line))
        fields.push_back(toUtf8(field));
    return fields;
}

} // namespace

TEST(EraLine, SplitsFieldsAsTheFileFormatSays)
{
    const struct {
        const char *line;
        std::vector<std::string> fields;
    } cases[] = {
        {"1868,明治,めいじ", {"1868", "明治", "めいじ"}},
        {"\"1868\",\"明治\",\"めいじ\"", {"1868", "明治", "めいじ"}},
        {"1868,\"明,治\",めいじ", {"1868", "明,治", "めいじ"}},
        // The comma after a closing quote makes no empty field.
        {"\"1,2\",b,c", {"1,2", "b", "c"}},
        // The last character is never examined: a last comma stays in the last field.
        {"1868,明治,めいじ,", {"1868", "明治", "めいじ,"}},
        // A quoted last field loses its last character, quote or not.
        {"1868,明治,\"めいじ", {"1868", "明治", "めい"}},
        {"1,2,3,4,5", {"1", "2", "3", "4", "5"}},
        {",,", {"", ","}},
        {"a", {"a"}},
        {",", {"", ""}},
        {"\"", {""}},
        {"ab", {"ab"}},
        // A quote inside a field drops the field's first character, as the scan is written.
        {"ab\"cd\",x", {"b\"cd", "x"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf8Fields(*fromUtf8(c.line)), c.fields) << c.line;
    EXPECT_EQ(splitEraLine(u""), std::vector<std::u16string>());
}

namespace {

// The table's entries as "year,name,reading" in UTF-8.
std::vector<std::string> entries(const TCalDataArray &table)
{
    std::vector<std::string> lines;
    for (const TCalData &era : table)
        lines.push_back(std::to_string(era.Year) + ',' + toUtf8(era.Wagou) + ',' + toUtf8(era.WagouYomi));
    return lines;
}

// The table read from text, and the message of the error that stopped it (empty for none).
std::pair<std::vector<std::string>, std::string> read(
    std::u16string_view text, std::u16string_view path, const EraLineSplitter &split = appendEraFields)
{
    TCalDataArray table {{1, u"前の", u"表"}};
    std::string message;
    try {
        readEraTable(text, path, table, split);
    } catch (const std::exception &e) {
        message = e.what(); // the message in UTF-8
    }
    return {entries(table), message};
}

} // namespace

// Every line is read into an entry at the table's end; the first that fails stops the reading
// with its entry as far as it was set, and the error names the file, the line and its text.
TEST(EraTable, ReadsEachLineIntoAnEntryUpToTheFirstThatFails)
{
    const std::string eighty = "1," + std::string(78, 'a'); // 80 characters
    const struct {
        const char *name;
        const char *text;
        std::vector<std::string> entries;
        std::string message;
    } cases[] = {
        {"no text", "", {}, ""},
        {"line ends of each kind", "1,a,b\r\n2,c,d\r3,e,f\n4,g,h\r\n", {"1,a,b", "2,c,d", "3,e,f", "4,g,h"},
            ""},
        {"quoted, signed and extra fields",
            "\"-660\",\"神武,天皇\",\"じんむ\"\n+749,天平感宝,てんぴょう,余り",
            {"-660,神武,天皇,じんむ", "749,天平感宝,てんぴょう"}, ""},
        {"a blank line", "645,大化,たいか\n\n650,白雉,はくち", {"645,大化,たいか", "0,,"},
            "JapCalData.dat の 2 行目が空です。"},
        {"no reading", "645,大化,たいか\n1868,明治\n650,白雉,はくち", {"645,大化,たいか", "1868,明治,"},
            "JapCalData.dat の 2 行目「1868,明治」に読みの項目がありません。"},
        {"no name", "1868", {"1868,,"}, "JapCalData.dat の 1 行目「1868」に年号の項目がありません。"},
        {"a year that is no integer", "18x8,明治,めいじ", {"0,,"},
            "JapCalData.dat の 1 行目: 元年の年「18x8」は有効な整数ではありません。"},
        {"a year past 32 bits", "2147483647,a,b\n-2147483649,c,d", {"2147483647,a,b", "0,,"},
            "JapCalData.dat の 2 行目: 元年の年「-2147483649」は有効な整数ではありません。"},
        {"a space before the year", " 1868,明治,めいじ", {"0,,"},
            "JapCalData.dat の 1 行目: 元年の年「 1868」は有効な整数ではありません。"},
        {"a line of 80 characters, quoted whole", eighty.c_str(), {eighty + ","},
            "JapCalData.dat の 1 行目「" + eighty + "」に読みの項目がありません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [table, message] = read(*fromUtf8(c.text), u"JapCalData.dat");
        EXPECT_EQ(table, c.entries);
        EXPECT_EQ(message, c.message);
    }
    // A line of more than 80 characters is quoted to its 80th and "…".
    const auto [table, message] = read(*fromUtf8(eighty + "aa"), u"JapCalData.dat");
    EXPECT_EQ(message, "JapCalData.dat の 1 行目「" + eighty + "…」に読みの項目がありません。");
}

TEST(EraTable, NamesTheFileAsMessagesShowPathsAndSplitsAsTold)
{
    // A control character of the path is shown escaped.
    EXPECT_EQ(read(u"1", u"/tmp/era\u0001s.dat").second,
        "/tmp/era\\x01s.dat の 1 行目「1」に年号の項目がありません。");
    // The splitter sees each line in turn and gives the fields.
    std::vector<std::string> seen;
    const auto split = [&seen](std::vector<std::u16string> &fields, std::u16string_view line) {
        seen.push_back(toUtf8(line));
        fields = {u"7", std::u16string(line), u"よみ"};
    };
    EXPECT_EQ(read(u"a,b\n\nc", u"JapCalData.dat", split),
        (std::pair<std::vector<std::string>, std::string> {{"7,a,b,よみ", "7,,よみ", "7,c,よみ"}, ""}));
    EXPECT_EQ(seen, (std::vector<std::string> {"a,b", "", "c"}));
}
