// Splitting the lines of the era data file into fields.

#include <eraline.h>
#include <ustring.h>

#include <gtest/gtest.h>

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
