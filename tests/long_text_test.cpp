// Texts longer than Qt's usual limit of a line edit (32,767 characters): the fields hold the era
// table's longest texts whole, and refuse, with a message, input that they cannot hold.

#include "eralist.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

// Gives the 1912 era a name and a reading of 100,000 characters each, far past the usual limit;
// its picker key, name[reading], is 100,000 + 1 + 100,000 + 1 = 200,002 characters.
class LongText : public EraListTest {
protected:
    void SetUp() override
    {
        startWith({QStringLiteral("1868,明治,めいじ"), QStringLiteral("1912,%1,%2").arg(name, reading)});
        combo = find<QComboBox>(QStringLiteral("ComboWareki"));
        result = find<QLineEdit>(QStringLiteral("EditWaToSei"));
        showTab(QStringLiteral("TabSheet1"));
    }

    // Opens the editor of a data cell with F2.
    QLineEdit *openEditor(int row, int column)
    {
        // Ctrl+Home goes to the first cell, so the arrow presses below count from row 0, column 0;
        // openEditor(1, 1) presses Down once and Right once.
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r)
            QTest::keyClick(grid, Qt::Key_Down);
        for (int c = 0; c < column; ++c)
            QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_F2);
        // The editor is found as the viewport's line edit; it is null if F2 opened none, which
        // callers check with ASSERT_TRUE.
        return grid->viewport()->findChild<QLineEdit *>();
    }

    // The 日付 tab's free-form line, an edit that the user types into, built when its tab is
    // first shown.
    QLineEdit *dateLine()
    {
        showTab(QStringLiteral("TabDate"));
        return find<QLineEdit>(QStringLiteral("EditDateText"));
    }

    const QString name = QString(100000, u'長');
    const QString reading = QString(100000, u'な');
    QComboBox *combo = nullptr;
    QLineEdit *result = nullptr;
};

TEST_F(LongText, PickerConvertsAnEraOfAHundredThousandCharacters)
{
    const QString key = name + u'[' + reading + u']';
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), key);
    // Year 1 of the era shows as 元年, mapping to the era's start, 1912.
    EXPECT_EQ(result->text(), name + QStringLiteral("元年 → 1912年"));

    typeInto(find<QAbstractSpinBox>(QStringLiteral("SpinWaYear")), QStringLiteral("3"));
    // Year 3 of an era that starts in 1912 gives 1912 + 3 − 1 = 1914.
    EXPECT_EQ(result->text(), name + QStringLiteral("3年 → 1914年"));

    // The Enter search puts the whole key into the field.
    combo->lineEdit()->selectAll();
    // An input-method commit replaces the selected text with 長長 in a single event; Return then
    // searches and expands it to the whole key.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("長長"));
    QApplication::sendEvent(combo->lineEdit(), &typed);
    EXPECT_EQ(combo->currentText(), QStringLiteral("長長"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), key);
    EXPECT_EQ(result->text(), name + QStringLiteral("3年 → 1914年"));
    EXPECT_EQ(errors, QStringList());
}

TEST_F(LongText, CellEditorsHoldTheLongestCellWholeAndLetItGrow)
{
    openList();
    QLineEdit *editor = openEditor(1, 1);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), name);
    // The cursor goes to the end without selecting, so the typed xyz follows the 100,000
    // characters instead of replacing them.
    editor->end(false);
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the committed edit reach the model before the cells are read back.
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(1, 1), name + QStringLiteral("xyz"));
    EXPECT_EQ(cell(1, 2), reading);
    EXPECT_EQ(errors, QStringList());
}

// The limit is the longest text that the field has held, and 32,767 characters more.
TEST_F(LongText, TenMillionCharactersAreRefusedWithAMessageNotCut)
{
    openList();
    // Ten million characters, more than any of the fields below can hold.
    const QString huge(10'000'000, u'x');
    const struct {
        const char *name;
        std::function<QLineEdit *()> field; // with its text as it was
        QString text;
        std::function<QWidget *()> keys; // where the keyboard's keys go
        // For example, the cell has held the 100,000-character name, so its limit is 100,000 +
        // 32,767 = 132,767. The picker has held the 200,002-character key, and the date line has
        // held nothing, leaving just 32,767.
        qsizetype limit;
    } fields[] = {
        {"a cell of the era list", [&] { return openEditor(0, 1); }, QStringLiteral("明治"),
            [&] { return grid->viewport()->findChild<QLineEdit *>(); }, 132767},
        {"the era picker", [&] { return combo->lineEdit(); }, QStringLiteral("明治[めいじ]"),
            [&] { return combo; }, 200002 + 32767},
        {"the date line", [&] { return dateLine(); }, QString(), [&] { return dateLine(); }, 32767},
    };
    // Each way is tried on each field, nine runs in all.
    const struct {
        const char *name;
        std::function<void(QLineEdit *, QWidget *keys)> put;
    } ways[] = {
        {"pasted with the keys",
            [&](QLineEdit *, QWidget *keys) {
                QApplication::clipboard()->setText(huge);
                QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            }},
        {"pasted from the context menu",
            [&](QLineEdit *line, QWidget *) {
                QApplication::clipboard()->setText(huge);
                QContextMenuEvent menuEvent(
                    QContextMenuEvent::Keyboard, QPoint(1, 1), line->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(line, &menuEvent);
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_TRUE(menu);
                // The paste action, as the user picks it: the one whose key is that of pasting.
                const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                QAction *paste = nullptr;
                // When several actions match, the last one is kept.
                for (QAction *action : menu->actions())
                    if (action->text().endsWith(u'\t' + pasteKey))
                        paste = action;
                ASSERT_TRUE(paste);
                paste->trigger();
                // Closes the menu so no popup stays open into the next run.
                menu->close();
            }},
        {"committed by an input method",
            [&](QLineEdit *, QWidget *keys) {
                QInputMethodEvent typed;
                typed.setCommitString(huge);
                QApplication::sendEvent(keys, &typed);
            }},
    };
    for (const auto &f : fields) {
        for (const auto &w : ways) {
            SCOPED_TRACE(std::string(f.name) + ", " + w.name);
            // Cleared before each run, so the single message expected below is this run's own.
            errors.clear();
            // Called afresh each run; for the grid this opens a new editor, since the previous one
            // was closed with Escape.
            QLineEdit *line = f.field();
            ASSERT_TRUE(line);
            EXPECT_EQ(line->text(), f.text);
            line->end(false);
            w.put(line, f.keys());
            QCoreApplication::processEvents();
            // The text is unchanged, so the input was refused whole, not cut down to the limit.
            EXPECT_EQ(line->text(), f.text);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors[0],
                QStringLiteral("10,000,000 文字の入力は長すぎるため、受け付けませんでした。この欄に入るのは "
                               "%1 文字までです。")
                    .arg(QLocale(QLocale::Japanese).toString(f.limit)));
            // Only the grid's editor is closed, with Escape, which discards it; the cell is
            // checked after the loop to still read 明治.
            if (line->parent() == grid->viewport())
                QTest::keyClick(line, Qt::Key_Escape);
        }
    }
    EXPECT_EQ(cell(0, 1), QStringLiteral("明治"));
}

// Up to the limit a field takes what is typed; the first character beyond it is refused.
TEST_F(LongText, FieldTakesTextUpToItsLimitAndRefusesTheNextCharacter)
{
    // The date line has held no longer text, so its limit is exactly 32,767.
    QLineEdit *line = dateLine();
    const qsizetype limit = 32767;
    QInputMethodEvent typed;
    // Fills the field to its limit in one commit.
    typed.setCommitString(QString(limit, u'y'));
    QApplication::sendEvent(line, &typed);
    EXPECT_EQ(line->text().size(), limit);
    // One character past the limit.
    QTest::keyClick(line, Qt::Key_Z);
    QCoreApplication::processEvents();
    EXPECT_EQ(line->text().size(), limit);
    EXPECT_FALSE(line->text().endsWith(u'z'));
    // The message for a single keystroke gives no count of the characters that were refused.
    EXPECT_EQ(errors,
        QStringList {QStringLiteral(
            "入力が長すぎるため、受け付けませんでした。この欄に入るのは 32,767 文字までです。")});
}
