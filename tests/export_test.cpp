// Exporting the era list as a comma-separated file, through the era list window's widgets.

#include "dialogs.h"
#include "eralist.h"
#include "files.h"

#include <codepage.h>
#include <savedialog.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QByteArray cp932(const char *utf8)
{
    return CodePage932::encode(QString::fromUtf8(utf8)).value();
}

} // namespace

class Export : public EraListTest {
protected:
    void SetUp() override
    {
        TSaveDialog::overrideAnswer([this](const TSaveDialog &dialog) {
            offered.append(dialog.FileName());
            return answer;
        });
        startWith({QStringLiteral("-660,神武天皇,じんむてんのう"), QStringLiteral("1868,明治,めいじ")});
        openList();
        answer = outPath();
    }
    void TearDown() override { TSaveDialog::overrideAnswer({}); }

    QString outPath() const { return exeFolder() + QStringLiteral("/out.csv"); }
    void output() { click("BtnOutput"); }
    bool outputEnabled() const { return inList("BtnOutput")->isEnabled(); }

    std::optional<QString> answer;
    QStringList offered;
};

TEST_F(Export, WritesTheChosenColumnsAsTheGridShowsThem)
{
    const struct {
        const char *name;
        QStringList row0; // cells of the first row as edited; empty keeps a row as loaded
        QStringList unchecked; // check boxes the user unchecks first
        QByteArray bytes;
    } cases[] = {
        {"all columns, with 年", {}, {}, cp932("-660年,神武天皇,じんむてんのう\r\n1868年,明治,めいじ\r\n")},
        {"a comma", {"-660年", "神武,天皇", "じんむ"}, {},
            cp932("-660年,\"神武,天皇\",じんむ\r\n1868年,明治,めいじ\r\n")},
        {"a comma and a quote", {"-660年", "a,\"b", "c"}, {},
            cp932("-660年,\"a,\"\"b\",c\r\n1868年,明治,めいじ\r\n")},
        {"a quote alone", {"-660年", "a\"b", "c"}, {},
            cp932("-660年,\"a\"\"b\",c\r\n1868年,明治,めいじ\r\n")},
        {"the readings alone", {}, {"ChkAllOut", "ChkYear", "ChkWagou"},
            cp932("じんむてんのう\r\nめいじ\r\n")},
        {"no leading comma", {"", "神武天皇", "じんむ"}, {"ChkAllOut", "ChkWagouYomi"},
            cp932("神武天皇\r\n1868年,明治\r\n")},
        {"an empty row, all columns", {"", "", ""}, {}, cp932(",,\r\n1868年,明治,めいじ\r\n")},
        {"an empty row, chosen columns", {"", "", ""}, {"ChkAllOut", "ChkWagou"},
            cp932("\r\n1868年,めいじ\r\n")},
    };
    for (const auto &c : cases) {
        stop();
        SetUp();
        for (int col = 0; col < c.row0.size(); ++col)
            editCell(0, col, c.row0[col]);
        for (const QString &box : c.unchecked)
            click(box.toUtf8().constData());
        output();
        EXPECT_EQ(errors, QStringList()) << c.name;
        EXPECT_EQ(readFileBytes(outPath()), c.bytes) << c.name;
    }
}

TEST_F(Export, ColumnBoxesShowWithTheAllBoxUncheckedAndEnableTheButton)
{
    EXPECT_FALSE(inList("GrpOutEle")->isVisible());
    click("ChkAllOut");
    EXPECT_TRUE(inList("GrpOutEle")->isVisible());
    EXPECT_TRUE(outputEnabled());
    for (const char *box : {"ChkYear", "ChkWagou", "ChkWagouYomi"})
        click(box);
    EXPECT_FALSE(outputEnabled());
    for (const char *box : {"ChkWagou", "ChkWagou", "ChkAllOut"}) {
        click(box);
        EXPECT_TRUE(outputEnabled()) << box;
        click(box);
        EXPECT_FALSE(outputEnabled()) << box;
    }
    click("ChkAllOut");
    EXPECT_FALSE(inList("GrpOutEle")->isVisible());
    EXPECT_TRUE(outputEnabled());
}

TEST_F(Export, CancelledDialogWritesNothingAndTheChosenNameIsOfferedNext)
{
    answer.reset();
    output();
    EXPECT_FALSE(QFile::exists(outPath()));
    answer = outPath();
    output();
    output();
    EXPECT_EQ(offered, (QStringList {"和暦情報.csv", "和暦情報.csv", outPath()}));
}

TEST_F(Export, UnencodableCharacterIsReportedAndNothingIsWritten)
{
    QFile::copy(dataPath(QStringLiteral("JapCalData.dat")), outPath());
    const QByteArray before = readFileBytes(outPath());
    editCell(1, 2, QStringLiteral("めいじ😀"));
    output();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("2 行目の「読み」"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("😀"))) << errors[0].toStdString();
    EXPECT_EQ(readFileBytes(outPath()), before);
}

TEST_F(Export, StandardCsvReaderReadsBackTheGridsCells)
{
    const QStringList row = {"1,2年", "\"引用\"", "a,\"b\",c"};
    for (int col = 0; col < row.size(); ++col)
        editCell(0, col, row[col]);
    output();
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(NENRIN_TESTS_DIR "/read_csv.py"), outPath()});
    ASSERT_TRUE(python.waitForFinished(10000));
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toVariant().toStringList(), row);
    EXPECT_EQ(rows[1].toVariant().toStringList(), (QStringList {"1868年", "明治", "めいじ"}));
}

TEST_F(Export, RealDialogTakesATypedName)
{
    TSaveDialog::overrideAnswer({});
    const ExpectedDialog dialog;
    const QString typed = exeFolder() + QStringLiteral("/typed");
    QString offeredName;
    QStringList filters;
    // Answers the dialog once it is up, as a user does: type a name, press Enter.
    // A dialog still open after the name was given is closed, so that a failure cannot hang.
    bool answered = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        auto *buttons = dialog ? dialog->findChild<QDialogButtonBox *>() : nullptr;
        if (!name || !buttons || answered) {
            if (modal)
                modal->close();
            return;
        }
        answered = true;
        offeredName = name->text();
        filters = dialog->nameFilters();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, typed);
        // The save button rather than Enter: the name field's completion list may hold Enter.
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    answerer.start(200);
    output();
    EXPECT_EQ(offeredName, QStringLiteral("和暦情報.csv"));
    EXPECT_EQ(filters, (QStringList {"CSV形式(カンマ区切り) (*.csv) (*.csv)", "すべてのファイル(*.*) (*)"}));
    // No extension is added to a name typed without one.
    EXPECT_EQ(readFileBytes(typed), cp932("-660年,神武天皇,じんむてんのう\r\n1868年,明治,めいじ\r\n"));
}
