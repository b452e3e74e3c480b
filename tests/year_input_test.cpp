// What the year and range fields take as the user types: a sign alone waits for its digits, and
// the digits, minus signs and 年 that input methods commit stand for the number they show.

#include "program.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>

class YearInput : public ProgramTest {
protected:
    void SetUp() override
    {
        useShippedEraFile();
        start();
        ASSERT_EQ(errors, QStringList());
    }
    QString text(const char *name) const { return textOf(findWidget(QString::fromUtf8(name))); }
    // Types the text key by key, or commits it whole as an input method does.
    void enter(const char *name, const QString &input, bool committed)
    {
        QWidget *field = findWidget(QString::fromUtf8(name));
        if (!committed) {
            typeKeys(field, input);
            return;
        }
        QInputMethodEvent event;
        event.setCommitString(input);
        QApplication::sendEvent(field, &event);
    }
};

TEST_F(YearInput, SignAloneWaitsForItsDigitsInEveryField)
{
    // Each field with an output that its change recomputes; the Western-to-era listing is empty
    // while the Western year field holds no number.
    const struct {
        const char *field, *output, *sign;
        bool committed;
        const char *shown, *withDigit;
        bool emptiesOutput = false;
    } cases[] = {
        {"SpinWaYear2", "resAD", "-", false, "-", "1"},
        {"SpinSeiYear2", "resMeiji", "+", false, "+", "3"},
        {"SpinWaYear", "EditWaToSei", "－", true, "-", "1"},
        {"SpinSeiYear", "MemoWaList", "ー", true, "-", "-3", true},
        {"SpinEditBefWaRange", "MemoWaList", "-", false, "-", "0"},
        {"SpinEditAftWaRange", "MemoWaList", "＋", true, "+", "3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        typeInto(findWidget(QString::fromUtf8(c.field)), QStringLiteral("2"));
        const QString output = text(c.output);
        typeInto(findWidget(QString::fromUtf8(c.field)), QString());
        enter(c.field, QString::fromUtf8(c.sign), c.committed);
        // Kept as typed, the key released, and nothing recomputed, as for an empty field.
        EXPECT_EQ(text(c.field), QString::fromUtf8(c.shown));
        EXPECT_EQ(text(c.output), c.emptiesOutput ? QString() : output);
        enter(c.field, QStringLiteral("3"), false);
        EXPECT_EQ(text(c.field), QString::fromUtf8(c.withDigit));
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(YearInput, WesternYearTypedKeyByKeyOrCommittedByAnInputMethod)
{
    const struct {
        const char *input;
        bool committed;
        const char *shown, *listed;
    } cases[] = {
        {"-660", false, "-660", "神武天皇元年"},
        {"ー６６０", true, "-660", "神武天皇元年"},
        {"−６６０", true, "-660", "神武天皇元年"},
        {"ｰ６６０", true, "-660", "神武天皇元年"},
        {"‐６６０", true, "-660", "神武天皇元年"},
        {"‑６６０", true, "-660", "神武天皇元年"},
        {"２０００年", true, "2000", "平成12年"},
        {"-659年", true, "-659", "神武天皇2年"},
        // A number that is no integer stands for 1.
        {"1.5", true, "1", "垂仁天皇30年"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        typeInto(findWidget(QStringLiteral("SpinSeiYear")), QString());
        enter("SpinSeiYear", QString::fromUtf8(c.input), c.committed);
        EXPECT_EQ(text("SpinSeiYear"), QString::fromUtf8(c.shown));
        EXPECT_EQ(text("MemoWaList"), QString::fromUtf8(c.listed));
    }
}

// A commit that a field cannot take (kana that the user committed unconverted, a dash that is no
// minus sign) is refused whole, as a key that the field does not take is: the field keeps the
// text that it had before the input method began composing, though composing over a selection
// had removed it, and nothing shown is recomputed.
TEST_F(YearInput, RefusedCommitLeavesTheFieldAsItWas)
{
    const struct {
        const char *field, *output;
    } fields[] = {
        {"SpinWaYear2", "resAD"},
        {"SpinSeiYear2", "resMeiji"},
        {"SpinWaYear", "EditWaToSei"},
        {"SpinSeiYear", "MemoWaList"},
        {"SpinEditAftWaRange", "MemoWaList"},
    };
    const struct {
        const char *commit;
        bool overSelection;
    } commits[] = {
        {"１９８９ねん", true},
        {"―660", true},
        {"ねん", false},
    };
    for (const auto &f : fields) {
        for (const auto &c : commits) {
            SCOPED_TRACE(std::string(f.field) + " " + c.commit);
            QWidget *field = findWidget(QString::fromUtf8(f.field));
            typeInto(field, QStringLiteral("3"));
            const QString output = text(f.output);
            if (c.overSelection)
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            // The input method shows what is being composed, character by character, then commits.
            const QString commit = QString::fromUtf8(c.commit);
            for (qsizetype n = 1; n <= commit.size(); ++n) {
                QInputMethodEvent composing(commit.left(n), {});
                QApplication::sendEvent(field, &composing);
            }
            QInputMethodEvent committed;
            committed.setCommitString(commit);
            QApplication::sendEvent(field, &committed);
            EXPECT_EQ(text(f.field), QStringLiteral("3"));
            EXPECT_EQ(text(f.output), output);
        }
    }
    EXPECT_EQ(errors, QStringList());
}

// A year outside its field's bounds is an error in red that names the year and the bounds, and
// stays as typed when the user moves on: no result is shown for it, and none for the bound.
TEST_F(YearInput, AYearOutOfItsFieldsBoundsIsARedErrorKeptAsTyped)
{
    QWidget *window = findWidget(QStringLiteral("FormMain"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const struct {
        const char *tab, *field, *typed, *output, *shown;
    } cases[] = {
        {"TabNormal", "SpinWaYear2", "1234567", "resAD", "範囲外"},
        {"TabNormal", "SpinWaYear2", "1000000", "resEtoAD",
            "年「1000000」は範囲外です: 1から999999までです。"},
        {"TabNormal", "SpinSeiYear2", "-1000000", "resHeisei", "範囲外"},
        {"TabNormal", "SpinSeiYear2", "1000000", "resEtoSei",
            "西暦年「1000000」は範囲外です: -999999から999999までです。"},
        {"TabSheet1", "SpinWaYear", "1000000", "EditWaToSei",
            "年「1000000」は範囲外です: 1から999999までです。"},
        {"TabSheet1", "SpinSeiYear", "-1000000", "MemoWaList",
            "西暦年「-1000000」は範囲外です: -999999から999999までです。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        showTab(QString::fromUtf8(c.tab));
        QWidget *field = findWidget(QString::fromUtf8(c.field));
        QWidget *output = findWidget(QString::fromUtf8(c.output));
        const QPalette::ColorRole role
            = qobject_cast<QLabel *>(output) ? QPalette::WindowText : QPalette::Text;
        typeInto(field, QString::fromUtf8(c.typed));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(text(c.field), QString::fromUtf8(c.typed));
        EXPECT_EQ(text(c.output), QString::fromUtf8(c.shown));
        EXPECT_EQ(output->palette().color(role), QColor(250, 74, 37));
        // A year within the bounds converts, in the output's own colour.
        typeInto(field, QStringLiteral("12"));
        EXPECT_NE(text(c.output), QString::fromUtf8(c.shown));
        EXPECT_EQ(output->palette().color(role), QApplication::palette().color(role));
    }
    EXPECT_EQ(errors, QStringList());
}
