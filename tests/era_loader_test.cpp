// Reading the era data file when the main window is first shown.

#include "program.h"

#include <formmain.h>

#include <QComboBox>

namespace {

QList<std::tuple<int, QString, QString>> entries(const TCalDataArray &table)
{
    QList<std::tuple<int, QString, QString>> result;
    for (const TCalData &era : table)
        result.append({era.Year, era.Wagou, era.WagouYomi});
    return result;
}

} // namespace

class EraLoader : public ProgramTest { };

TEST_F(EraLoader, CutsLinesAtCrLfAndCrLfAndStopsAtZero)
{
    const struct {
        const char *name;
        QByteArray bytes;
        int count;
    } cases[] = {
        {"CR LF", "1,a,b\r\n2,c,d\r\n", 2},
        {"LF", "1,a,b\n2,c,d\n3,e,f", 3},
        {"CR", "1,a,b\r2,c,d\r", 2},
        {"mixed", "1,a,b\r\n2,c,d\r3,e,f\n4,g,h", 4},
        {"no final line end", "1,a,b", 1},
        {"zero byte",
            QByteArray("1,a,b\r\n2,c,d\0"
                       "3,e,f\r\n",
                20),
            2},
        {"empty file", "", 0},
    };
    for (const auto &c : cases) {
        writeDataFile(QStringLiteral("JapCalData.dat"), c.bytes);
        start();
        EXPECT_EQ(FormMain->eraTable().size(), c.count) << c.name;
        EXPECT_EQ(errors, QStringList()) << c.name;
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboWareki"))->count(), c.count) << c.name;
        stop();
    }
}

TEST_F(EraLoader, KeepsFieldsAndDuplicateYearsInFileOrder)
{
    writeEraFile({QStringLiteral("-660,神武天皇,じんむてんのう"),
        QStringLiteral("749,天平感宝,てんぴょうかんぽう"),
        QStringLiteral("\"749\",\"天平勝宝\",\"てんぴょうしょうほう\""), QStringLiteral("0,零,れい,余り")});
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(entries(FormMain->eraTable()),
        (QList<std::tuple<int, QString, QString>> {
            {-660, QStringLiteral("神武天皇"), QStringLiteral("じんむてんのう")},
            {749, QStringLiteral("天平感宝"), QStringLiteral("てんぴょうかんぽう")},
            {749, QStringLiteral("天平勝宝"), QStringLiteral("てんぴょうしょうほう")},
            {0, QStringLiteral("零"), QStringLiteral("れい")},
        }));
}

TEST_F(EraLoader, BadLineStopsLoadingWithTheTableAtFullLength)
{
    const struct {
        const char *name;
        const char *badLine;
        std::tuple<int, QString, QString> badEntry;
        const char *message;
    } cases[] = {
        {"short line", "1868,明治", {1868, QStringLiteral("明治"), QString()},
            "2 行目「1868,明治」に読みの項目がありません"},
        {"one field", "1868", {1868, QString(), QString()}, "2 行目「1868」に年号の項目がありません"},
        {"non-integer year", "18x8,明治,めいじ", {0, QString(), QString()},
            "元年の年「18x8」は有効な整数ではありません"},
        {"year with a space", " 1868,明治,めいじ", {0, QString(), QString()}, "元年の年「 1868」"},
        {"empty line", "", {0, QString(), QString()}, "2 行目が空です"},
    };
    for (const auto &c : cases) {
        writeEraFile({QStringLiteral("645,大化,たいか"), QString::fromUtf8(c.badLine),
            QStringLiteral("650,白雉,はくち")});
        start();
        const auto table = entries(FormMain->eraTable());
        ASSERT_EQ(table.size(), 3) << c.name;
        EXPECT_EQ(table[0], std::make_tuple(645, QStringLiteral("大化"), QStringLiteral("たいか"))) << c.name;
        EXPECT_EQ(table[1], c.badEntry) << c.name;
        EXPECT_EQ(table[2], std::make_tuple(0, QString(), QString())) << c.name;
        ASSERT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(errors[0].contains(dataPath(QStringLiteral("JapCalData.dat"))))
            << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.message))) << errors[0].toStdString();
        // The later start-up steps did not run: the picker stays empty.
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboWareki"))->count(), 0) << c.name;
        stop();
    }
}

TEST_F(EraLoader, UnreadableFilesAreReportedAndTheWindowStaysOpen)
{
    start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(dataPath(QStringLiteral("JapCalData.dat")))) << errors[0].toStdString();
    EXPECT_TRUE(FormMain->eraTable().isEmpty());
    EXPECT_TRUE(findWidget(QStringLiteral("FormMain"))->isVisible());
    stop();

    writeDataFile(QStringLiteral("JapCalData.dat"),
        "645,\x91\xe5\x89\xbb,\x82\xbd\x82\xa2\x82\xa9\r\n650,\xff\xfe,x\r\n");
    start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("2 行目"))) << errors[0].toStdString();
    EXPECT_TRUE(FormMain->eraTable().isEmpty());
}
