// Exporting the era list as a comma-separated file, through the era list window's widgets.

#include "dialogs.h"
#include "eralist.h"
#include "filedialog.h"
#include "files.h"

#include <application.h>
#include <codepage.h>
#include <csvline.h>
#include <savedialog.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

namespace {

QByteArray cp932(const char *utf8)
{
    return QByteArray::fromStdString(CodePage932::encode(QString::fromUtf8(utf8).toStdU16String()).value());
}

} // namespace

TEST(ExportLine, HoldsOneFieldPerChosenColumnEmptyOnesIncluded)
{
    const struct {
        ExportColumns columns;
        std::u16string_view cells[3];
        std::u16string_view line;
    } cases[] = {
        {{true, false, false, false}, {u"1868年", u"明治", u"めいじ"}, u"1868年,明治,めいじ"},
        {{true, false, false, false}, {u"", u"", u""}, u",,"},
        {{false, true, true, true}, {u"", u"明治", u""}, u",明治,"},
        {{false, true, true, false}, {u"", u"明治", u"めいじ"}, u",明治"},
        {{false, false, true, true}, {u"1868年", u"", u"めいじ"}, u",めいじ"},
        {{false, true, false, true}, {u"1868年", u"明治", u""}, u"1868年,"},
        {{false, true, false, true}, {u"", u"明治", u""}, u","},
        {{false, false, false, true}, {u"1868年", u"明治", u"めいじ"}, u"めいじ"},
        {{false, false, true, false}, {u"1868年", u"", u"めいじ"}, u"\"\""},
        {{false, false, false, false}, {u"1868年", u"明治", u"めいじ"}, u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringView(c.line).toString().toStdString());
        EXPECT_EQ(exportLine(c.cells[0], c.cells[1], c.cells[2], c.columns), c.line);
    }
}

class Export : public EraListTest {
protected:
    void SetUp() override
    {
        TSaveDialog::overrideAnswer([this](const TSaveDialog &dialog) {
            offered.append(QStringView(dialog.FileName()).toString());
            return dialogAnswer(answer);
        });
        startWith({QStringLiteral("-660,神武天皇,じんむてんのう"), QStringLiteral("1868,明治,めいじ")});
        openList();
        answer = outPath();
    }
    void TearDown() override { TSaveDialog::overrideAnswer({}); }

    QString outPath() const { return exeFolder() + QStringLiteral("/out.csv"); }
    // The rows of the exported file as Python's csv module reads them.
    QList<QStringList> readBack() const
    {
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral(NENRIN_TESTS_DIR "/read_csv.py"), outPath()});
        EXPECT_TRUE(python.waitForFinished(10000));
        QList<QStringList> rows;
        for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
            rows.append(row.toVariant().toStringList());
        return rows;
    }
    void output() { click("BtnOutput"); }
    // Exports from a fresh start, with the first row's cells and the column boxes changed.
    void exportAfresh(const QStringList &row0, const QStringList &unchecked)
    {
        stop();
        SetUp();
        for (int col = 0; col < row0.size(); ++col)
            editCell(0, col, row0[col]);
        for (const QString &box : unchecked)
            click(box.toUtf8().constData());
        output();
    }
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
        // An empty cell keeps its field, so that the next one stays in its column.
        {"an empty first cell", {"", "神武天皇", "じんむ"}, {"ChkAllOut", "ChkWagouYomi"},
            cp932(",神武天皇\r\n1868年,明治\r\n")},
        {"an empty middle cell", {"-660年", "", "じんむ"}, {"ChkAllOut"},
            cp932("-660年,,じんむ\r\n1868年,明治,めいじ\r\n")},
        {"an empty last cell", {"-660年", "", "じんむ"}, {"ChkAllOut", "ChkWagouYomi"},
            cp932("-660年,\r\n1868年,明治\r\n")},
        {"an empty row, all columns", {"", "", ""}, {}, cp932(",,\r\n1868年,明治,めいじ\r\n")},
        {"an empty row, chosen columns", {"", "", ""}, {"ChkAllOut", "ChkWagou"},
            cp932(",\r\n1868年,めいじ\r\n")},
        // One empty field is quoted: an empty line would read as no field at all.
        {"an empty cell alone", {"-660年", "", "じんむ"}, {"ChkAllOut", "ChkYear", "ChkWagouYomi"},
            cp932("\"\"\r\n明治\r\n")},
        // Decomposed kana (as some systems paste them) are written composed; Å (U+212B) and a
        // compatibility ideograph keep their own bytes, which composing all would change.
        {"decomposed kana", {"-660年", "\u212Bカ\u3099", "\uFA10ハ\u309A"}, {},
            cp932("-660年,") + "\x81\xf0\x83\x4b,\xfa\x9c\x83\x70\r\n" + cp932("1868年,明治,めいじ\r\n")},
        {"decomposed kana in chosen columns", {"-660年", "か\u3099", "は\u309Aし"}, {"ChkAllOut", "ChkYear"},
            cp932("が,ぱし\r\n明治,めいじ\r\n")},
        // What input methods type for these, written as the Windows characters of the same look.
        {"input-method twins", {"-660年", "〜−‖—", "¢£¬"}, {},
            cp932("-660年,") + "\x81\x60\x81\x7c\x81\x61\x81\x5c,\x81\x91\x81\x92\x81\xca\r\n"
                + cp932("1868年,明治,めいじ\r\n")},
    };
    for (const auto &c : cases) {
        exportAfresh(c.row0, c.unchecked);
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
    // An emoji, and a character with a twin that only a loose mapping would take.
    for (const QString &character : {QStringLiteral("😀"), QStringLiteral("¥")}) {
        errors.clear();
        editCell(1, 2, QStringLiteral("めいじ") + character);
        output();
        ASSERT_EQ(errors.size(), 1) << character.toStdString();
        EXPECT_TRUE(errors[0].contains(outPath())) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("2 行目の「読み」にある文字「%1」").arg(character)))
            << errors[0].toStdString();
        EXPECT_EQ(readFileBytes(outPath()), before) << character.toStdString();
    }
}

// An export replaces the file with a new one: a private file must not become readable by others,
// and a new file gets the permissions the user's umask gives.
TEST_F(Export, OverwrittenFileKeepsItsPermissionsAndANewOneTakesTheUmask)
{
    const Umask mask(permissionCasesUmask);
    for (const PermissionCase &c : permissionCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(outPath());
        if (c.before >= 0) {
            writeFileBytes(outPath(), "an older export\r\n");
            ASSERT_EQ(chmod(QFile::encodeName(outPath()).constData(), mode_t(c.before)), 0);
        }
        output();
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(
            readFileBytes(outPath()), cp932("-660年,神武天皇,じんむてんのう\r\n1868年,明治,めいじ\r\n"));
        EXPECT_EQ(QString::number(permissionsOf(outPath()), 8), QString::number(c.after, 8));
    }
}

TEST_F(Export, StandardCsvReaderReadsBackTheGridsCells)
{
    const QList<QStringList> rows = {
        {"1,2年", "\"引用\"", "a,\"b\",c"},
        {"1868年\r\n", "明\r\n治", "め\nいじ"},
        // A CR alone ends a record too, for a reader that takes every line end.
        {"1912年", "明\r治", "たいしょう\r"},
    };
    stop();
    startWith({QStringLiteral("-660,神武天皇,じんむてんのう"), QStringLiteral("1868,明治,めいじ"),
        QStringLiteral("1912,大正,たいしょう")});
    openList();
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < rows[row].size(); ++col)
            editCell(row, col, rows[row][col]);
    output();
    EXPECT_EQ(readBack(), rows);
}

// A spreadsheet puts each field into its column: with chosen columns, an empty cell must still
// take its place, or the next cell lands in its column.
TEST_F(Export, StandardCsvReaderReadsChosenColumnsIntoTheirPlaces)
{
    const struct {
        const char *name;
        QStringList row0;
        QStringList unchecked;
        QList<QStringList> rows;
    } cases[] = {
        {"era name empty, name and reading", {"-660年", "", "じんむ"}, {"ChkAllOut", "ChkYear"},
            {{"", "じんむ"}, {"明治", "めいじ"}}},
        {"year empty, year and name", {"", "神武天皇", "じんむ"}, {"ChkAllOut", "ChkWagouYomi"},
            {{"", "神武天皇"}, {"1868年", "明治"}}},
        {"both empty, year and reading", {"", "神武天皇", ""}, {"ChkAllOut", "ChkWagou"},
            {{"", ""}, {"1868年", "めいじ"}}},
        {"the only column empty", {"-660年", "", "じんむ"}, {"ChkAllOut", "ChkYear", "ChkWagouYomi"},
            {{""}, {"明治"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exportAfresh(c.row0, c.unchecked);
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(readBack(), c.rows);
    }
}

TEST_F(Export, RealDialogTakesATypedName)
{
    TSaveDialog::overrideAnswer({});
    const QString typed = exeFolder() + QStringLiteral("/typed");
    QString offeredName;
    QStringList filters;
    // Answers the dialog as a user does: types a name, then clicks Save (rather than Enter,
    // which the name field's completion list may hold) once the dialog has taken the name.
    DialogScript script;
    script
        .then("the save dialog, ready to type", readyToType,
            [&](QWidget *front) {
                const SaveDialogParts dialog = *saveDialogIn(front);
                offeredName = dialog.name->text();
                filters = dialog.dialog->nameFilters();
                typeFileName(dialog, typed);
            })
        .then(
            "the save dialog taking the typed name",
            [&](QWidget *front) {
                const auto dialog = saveDialogIn(front);
                return dialog && takesFile(*dialog, typed);
            },
            [](QWidget *front) { QTest::mouseClick(saveDialogIn(front)->save, Qt::LeftButton); });
    EXPECT_TRUE(script.run([this] { output(); }));
    EXPECT_EQ(offeredName, QStringLiteral("和暦情報.csv"));
    EXPECT_EQ(filters, (QStringList {"CSV形式(カンマ区切り) (*.csv) (*.csv)", "すべてのファイル(*.*) (*)"}));
    // No extension is added to a name typed without one.
    EXPECT_EQ(readFileBytes(typed), cp932("-660年,神武天皇,じんむてんのう\r\n1868年,明治,めいじ\r\n"));
}

// A failed export is reported over the era list window, owned by it, even when the window system
// has made another window (here the main window) active meanwhile; the report names the file.
TEST_F(Export, ErrorBoxBelongsToTheEraListWhicheverWindowIsActive)
{
    TApplication::overrideErrorReport({});
    QFile blocker(exeFolder() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    answer = exeFolder() + QStringLiteral("/file/out.csv");
    QWidget *main = findWidget(QStringLiteral("FormMain"));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    const QWidget *owner = nullptr;
    QString text;
    DialogScript script;
    script.then(
        "the error report", [](QWidget *front) { return qobject_cast<QMessageBox *>(front) != nullptr; },
        [&](QWidget *front) {
            auto *box = qobject_cast<QMessageBox *>(front);
            owner = box->parentWidget();
            text = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    EXPECT_TRUE(script.run([this] { output(); }));
    EXPECT_EQ(owner, list);
    EXPECT_TRUE(text.contains(*answer)) << text.toStdString();
    EXPECT_TRUE(errors.isEmpty());
}
