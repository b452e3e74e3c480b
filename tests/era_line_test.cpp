// Splitting the lines of the era data file into fields.

#include "qtprint.h"

#include <eraline.h>

#include <gtest/gtest.h>

TEST(EraLine, SplitsFieldsAsTheFileFormatSays)
{
    const struct {
        const char *line;
        QStringList fields;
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
        EXPECT_EQ(splitEraLine(QString::fromUtf8(c.line)), c.fields) << c.line;
    EXPECT_EQ(splitEraLine(u""), QStringList());
}
