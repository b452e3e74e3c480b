// The era picker's folded Enter search and its list of candidates, through the real picker
// with the shipped era table.

#include "program.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

class PickerSearch : public ProgramTest {
protected:
    void SetUp() override
    {
        useShippedEraFile();
        start();
        ASSERT_EQ(errors, QStringList());
        openHistoryTab();
    }

    void openHistoryTab()
    {
        auto *tabs = find<QTabWidget>(QStringLiteral("PageControl1"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        combo = find<QComboBox>(QStringLiteral("ComboWareki"));
        result = find<QLineEdit>(QStringLiteral("EditWaToSei"));
        candidates = find<QListWidget>(QStringLiteral("ComboWarekiCandidates"));
        combo->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(combo->window()));
        combo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), combo);
    }

    // Empties the picker, then types: romaji and digits with the keys, anything else as an
    // input method commits it.
    void typeInPicker(const QString &text)
    {
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        if (text.isEmpty())
            return;
        bool keys = true;
        for (QChar c : text)
            keys = keys && c.unicode() < 128;
        if (keys) {
            QTest::keyClicks(combo, text);
            return;
        }
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(combo, &event);
    }

    void compose(const QString &preedit)
    {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(combo, &event);
    }

    QStringList lines() const
    {
        QStringList shown;
        if (candidates->isVisible())
            for (int row = 0; row < candidates->count(); ++row)
                shown.append(candidates->item(row)->text());
        return shown;
    }
    QString highlighted() const
    {
        return candidates->currentRow() >= 0 ? candidates->currentItem()->text() : QString();
    }
    void clickLine(int row)
    {
        QTest::mouseClick(candidates->viewport(), Qt::LeftButton, {},
            candidates->visualItemRect(candidates->item(row)).center());
    }

    QComboBox *combo = nullptr;
    QLineEdit *result = nullptr;
    QListWidget *candidates = nullptr;
};

TEST_F(PickerSearch, EnterFindsTheTextAsWrittenFirstAndThenFolded)
{
    const struct {
        const char *typed;
        const char *picked; // or the text of a failed search
    } cases[] = {
        // As written: the first item that contains the text, whatever comes later.
        {"しょうわ", "正和[しょうわ]"},
        {"昭和", "昭和[しょうわ]"},
        {"めい", "欽明天皇[きんめいてんのう]"},
        {"天皇", "神武天皇[じんむてんのう]"},
        {"へいせい]", "平成[へいせい]"},
        {"令和[れいわ]", "令和[れいわ]"},
        {"", "検索失敗"},
        // Folded, when the text as written is found nowhere.
        {"ショウワ", "正和[しょうわ]"},
        {"ｼｮｳﾜ", "正和[しょうわ]"},
        {"showa", "正和[しょうわ]"},
        {"shouwa", "正和[しょうわ]"},
        {"shōwa", "正和[しょうわ]"},
        {"syowa", "正和[しょうわ]"},
        {"heisei", "平成[へいせい]"},
        {"Meiji", "明治[めいじ]"},
        {"ＭＥＩＪＩ", "明治[めいじ]"},
        {"taisho", "大正[たいしょう]"},
        {"tempyo", "天平[てんぴょう]"},
        {"tenpyou", "天平[てんぴょう]"},
        {"jowa", "承和[じょうわ]"},
        {"kemmu", "建武[けんむ]"},
        {"ＲＥＩＷＡ", "令和[れいわ]"},
        {"xyz", "検索失敗"},
        {"大政", "検索失敗"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        typeInPicker(QStringLiteral("令和[れいわ]"));
        QTest::keyClick(combo, Qt::Key_Return);
        const QString before = result->text();

        typeInPicker(QString::fromUtf8(c.typed));
        QTest::keyClick(combo, Qt::Key_Return);
        const QString picked = QString::fromUtf8(c.picked);
        EXPECT_EQ(combo->currentText(), picked);
        EXPECT_EQ(combo->lineEdit()->selectedText(), picked);
        EXPECT_FALSE(candidates->isVisible());
        if (picked == u"検索失敗") {
            EXPECT_EQ(result->text(), before);
        } else {
            EXPECT_EQ(combo->itemText(combo->currentIndex()), picked);
            EXPECT_TRUE(result->text().startsWith(picked.section(u'[', 0, 0) + QStringLiteral("元年 → ")))
                << result->text().toStdString();
        }
    }
    EXPECT_EQ(errors, QStringList());
}
