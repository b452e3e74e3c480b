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

// Every way of cutting lines is the text list's (text_test); here, that the loader reads the
// file through it.
TEST_F(EraLoader, ReadsTheFileAsTextLines)
{
    writeDataFile(QStringLiteral("JapCalData.dat"),
        QByteArray("1,a,b\r\n2,c,d\r3,e,f\n4,g,h\0"
                   "5,i,j\r\n",
            32));
    start();
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(FormMain->eraTable().size(), 4);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboWareki"))->count(), 4);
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
        SCOPED_TRACE(c.name);
        writeEraFile({QStringLiteral("645,大化,たいか"), QString::fromUtf8(c.badLine),
            QStringLiteral("650,白雉,はくち")});
        start();
        EXPECT_EQ(entries(FormMain->eraTable()),
            (QList<std::tuple<int, QString, QString>> {
                {645, QStringLiteral("大化"), QStringLiteral("たいか")}, c.badEntry,
                {0, QString(), QString()}}));
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.value(0).contains(dataPath(QStringLiteral("JapCalData.dat"))))
            << errors.value(0).toStdString();
        EXPECT_TRUE(errors.value(0).contains(QString::fromUtf8(c.message))) << errors.value(0).toStdString();
        // The later start-up steps did not run: the picker stays empty.
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboWareki"))->count(), 0) << c.name;
        stop();
    }
}

// A missing or unreadable file is in faults_test's table.
TEST_F(EraLoader, UndecodableFileLoadsNoEraAndTheWindowStaysOpen)
{
    writeDataFile(QStringLiteral("JapCalData.dat"),
        "645,\x91\xe5\x89\xbb,\x82\xbd\x82\xa2\x82\xa9\r\n650,\xff\xfe,x\r\n");
    start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(dataPath(QStringLiteral("JapCalData.dat")))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("2 行目"))) << errors[0].toStdString();
    EXPECT_TRUE(FormMain->eraTable().isEmpty());
    EXPECT_TRUE(findWidget(QStringLiteral("FormMain"))->isVisible());
}
