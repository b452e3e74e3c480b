// The era picker's folded Enter search and its list of candidates, through the real picker
// with the shipped era table.

#include "program.h"

#include <QAbstractItemView>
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
    // Every test starts from the shipped era file with no start-up error, with the history tab
    // shown and the picker holding the focus.
    void SetUp() override
    {
        useShippedEraFile();
        start();
        ASSERT_EQ(errors, QStringList());
        openHistoryTab();
    }

    // Also used by the subclass after it writes its own era file, so the widget pointers are
    // looked up again after each start.
    void openHistoryTab()
    {
        showTab(QStringLiteral("TabSheet1"));
        combo = find<QComboBox>(QStringLiteral("ComboWareki"));
        result = find<QLineEdit>(QStringLiteral("EditWaToSei"));
        candidates = find<QListWidget>(QStringLiteral("ComboWarekiCandidates"));
        // Key events sent with QTest reach the picker only once its window is active and the
        // picker has focus, so both are waited for and asserted before any typing.
        combo->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(combo->window()));
        combo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), combo);
    }

    // Empties the picker, then types: romaji and digits with the keys, anything else as an
    // input method commits it.
    void typeInPicker(const QString &text)
    {
        // Ctrl+A selects all of the picker's text and Delete removes it, whatever was there; for
        // an empty text nothing more is sent.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        if (text.isEmpty())
            return;
        // Text made only of ASCII characters is sent one key at a time, so the candidate list is
        // rebuilt at each keystroke. Other text cannot be typed as keys, so it arrives as a single
        // commit.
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
        // A preedit event with no attributes: the text is being composed and is not yet part of
        // the picker's text.
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(combo, &event);
    }

    QStringList lines() const
    {
        QStringList shown;
        // A hidden list gives an empty result, so an expected {} means that the list is closed.
        if (candidates->isVisible())
            for (int row = 0; row < candidates->count(); ++row)
                shown.append(candidates->item(row)->text());
        return shown;
    }
    QString highlighted() const
    {
        // currentRow is -1 when nothing is highlighted, and the result is then an empty string.
        return candidates->currentRow() >= 0 ? candidates->currentItem()->text() : QString();
    }
    void clickLine(int row)
    {
        // The click lands at the centre of the row's rectangle in the viewport, where a user's
        // click would go.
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
        // Each case first picks 令和[れいわ] with Enter, so that "before" holds a known result that a
        // failed search must leave as it is.
        typeInPicker(QStringLiteral("令和[れいわ]"));
        QTest::keyClick(combo, Qt::Key_Return);
        const QString before = result->text();

        typeInPicker(QString::fromUtf8(c.typed));
        QTest::keyClick(combo, Qt::Key_Return);
        const QString picked = QString::fromUtf8(c.picked);
        // On success or failure the picker's whole text is selected. A failure leaves 検索失敗 in the
        // picker while the result field keeps its old text.
        EXPECT_EQ(combo->currentText(), picked);
        EXPECT_EQ(combo->lineEdit()->selectedText(), picked);
        EXPECT_FALSE(candidates->isVisible());
        if (picked == u"検索失敗") {
            EXPECT_EQ(result->text(), before);
        } else {
            EXPECT_EQ(combo->itemText(combo->currentIndex()), picked);
            // The result begins with the name before '[' and 元年; for example 昭和[しょうわ] gives "昭和元年
            // → ".
            EXPECT_TRUE(result->text().startsWith(picked.section(u'[', 0, 0) + QStringLiteral("元年 → ")))
                << result->text().toStdString();
        }
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PickerSearch, TypingListsEveryEraThatMatchesWithItsFirstYear)
{
    const struct {
        const char *typed;
        QStringList lines;
    } cases[] = {
        {"しょうわ", {"正和[しょうわ]  1312年", "昭和[しょうわ]  1926年"}},
        // Each keystroke lists again: "j", "jo" and "jow" lead to "jowa".
        {"jowa", {"承和[じょうわ]  834年", "貞和（北朝）[じょうわ]  1345年"}},
        {"ｼﾞﾝﾑ", {"神武天皇[じんむてんのう]  紀元前660年"}},
        {"平成", {"平成[へいせい]  1989年"}},
        {"xyz", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The list is rebuilt as the text changes, but typing never highlights a line.
        typeInPicker(QString::fromUtf8(c.typed));
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(highlighted(), QString());
    }
}

TEST_F(PickerSearch, ListsTheFirstFiftyAndSaysHowManyMore)
{
    // てん is in 68 keys, all of them before the first that folding alone finds.
    typeInPicker(QStringLiteral("てん"));
    // 68 eras match: the first 50 are listed, and a 51st line gives the rest, 68 − 50 = 18, as
    // "…ほか18件".
    const QStringList shown = lines();
    ASSERT_EQ(shown.size(), 51);
    EXPECT_EQ(shown[0], QStringLiteral("神武天皇[じんむてんのう]  紀元前660年"));
    EXPECT_EQ(shown[50], QStringLiteral("…ほか18件"));
    // The last line picks nothing: the highlight stops on the fiftieth era.
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(highlighted(), shown[49]);
    // A click on the count line picks nothing: the list stays open and the picker keeps "てん".
    clickLine(50);
    EXPECT_TRUE(candidates->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("てん"));
}

TEST_F(PickerSearch, KeysMoveThroughTheListAndEnterPicksAsTheDropDownListDoes)
{
    // The year 20 makes the results easy to check: 昭和 starts in 1926, so 1926 + 20 − 1 = 1945; 正和
    // starts in 1312, giving 1331.
    typeInto(find<QAbstractSpinBox>(QStringLiteral("SpinWaYear")), QStringLiteral("20"));
    typeInPicker(QStringLiteral("しょうわ"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(highlighted(), QStringLiteral("正和[しょうわ]  1312年"));
    // The list has two lines, so the third Down stays on the second line, 昭和.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(highlighted(), QStringLiteral("昭和[しょうわ]  1926年"));
    // Moving picks nothing yet.
    EXPECT_EQ(combo->currentText(), QStringLiteral("しょうわ"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(candidates->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("昭和[しょうわ]"));
    EXPECT_EQ(combo->itemText(combo->currentIndex()), QStringLiteral("昭和[しょうわ]"));
    EXPECT_EQ(result->text(), QStringLiteral("昭和20年 → 1945年"));

    // Up above the first line highlights nothing, and Enter is then the Enter search.
    typeInPicker(QStringLiteral("しょうわ"));
    QTest::keyClick(combo, Qt::Key_Down);
    // Up from the first line clears the highlight. Enter then runs the ordinary search, which
    // takes the first era in table order, 正和, not the line last highlighted.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(highlighted(), QString());
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("正和[しょうわ]"));
    EXPECT_EQ(result->text(), QStringLiteral("正和20年 → 1331年"));
    EXPECT_EQ(QApplication::focusWidget(), combo);
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PickerSearch, AltDownAndF4OpenThePickersOwnListInsteadOfMovingTheHighlight)
{
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
        {"F4", Qt::Key_F4, Qt::NoModifier},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typeInPicker(QStringLiteral("しょうわ"));
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(highlighted(), QStringLiteral("正和[しょうわ]  1312年"));
        // These keys close the candidate list and open the picker's own drop-down, with the typed
        // text untouched. hidePopup closes the drop-down before the next case.
        QTest::keyClick(combo, c.key, c.modifiers);
        EXPECT_FALSE(candidates->isVisible());
        EXPECT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(combo->currentText(), QStringLiteral("しょうわ"));
        combo->hidePopup();
    }
}

TEST_F(PickerSearch, AClickPicksTheLineAndTheFocusStaysInThePicker)
{
    typeInPicker(QStringLiteral("tempyo"));
    // tempyo matches five eras; row 2 is 天平勝宝, whose first year is 749.
    ASSERT_EQ(lines().size(), 5);
    // With NoFocus the list can be clicked without taking the focus from the picker, which the
    // last check of this test relies on.
    EXPECT_EQ(candidates->focusPolicy(), Qt::NoFocus);
    // The list lies under the picker, inside the window.
    const QRect picker(combo->mapTo(combo->window(), QPoint()), combo->size());
    // QRect's bottom() is the last row inside the picker, so the list's top at bottom() + 1 means
    // it starts right below the picker, with no gap.
    EXPECT_EQ(candidates->geometry().top(), picker.bottom() + 1);
    EXPECT_EQ(candidates->geometry().left(), picker.left());
    EXPECT_TRUE(combo->window()->rect().contains(candidates->geometry()));

    clickLine(2);
    EXPECT_FALSE(candidates->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("天平勝宝[てんぴょうしょうほう]"));
    EXPECT_EQ(result->text(), QStringLiteral("天平勝宝元年 → 749年"));
    EXPECT_EQ(QApplication::focusWidget(), combo);
}

TEST_F(PickerSearch, EscapeAndTypingOnLeaveTheListWithoutPicking)
{
    const QString before = result->text();
    typeInPicker(QStringLiteral("めい"));
    QTest::keyClick(combo, Qt::Key_Down);
    // Escape closes the list and picks nothing: the text stays "めい" and the result is unchanged.
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(candidates->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("めい"));
    EXPECT_EQ(result->text(), before);
    // With the list closed the picker has its keys again: Down selects the next item.
    const int index = combo->currentIndex();
    // Once the list is closed, Down goes back to the picker and moves its current item by one.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), index + 1);
    EXPECT_EQ(combo->currentText(), combo->itemText(index + 1));

    typeInPicker(QStringLiteral("めい"));
    QTest::keyClick(combo, Qt::Key_Down);
    // Typing while a line is highlighted lists again and clears the highlight. The mixed text
    // "めいji" still leads to 明治 alone.
    QTest::keyClicks(combo, QStringLiteral("ji"));
    EXPECT_EQ(lines(), QStringList {QStringLiteral("明治[めいじ]  1868年")});
    EXPECT_EQ(highlighted(), QString());
    EXPECT_EQ(combo->currentText(), QStringLiteral("めいji"));

    // Emptying the text closes the list.
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A then Backspace leaves the picker empty, and that alone closes the list.
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_FALSE(candidates->isVisible());
}

TEST_F(PickerSearch, TheListAppearsOnlyOnceAnInputMethodCommits)
{
    typeInPicker(QString());
    // A preedit alone does not open the list; only the commit of the same text opens it, with the
    // two lines for しょうわ.
    compose(QStringLiteral("しょうわ"));
    EXPECT_FALSE(candidates->isVisible());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("しょうわ"));
    QApplication::sendEvent(combo, &commit);
    EXPECT_EQ(lines().size(), 2);

    // Composing more closes it, so that it stays clear of the input method's own list, and
    // the keys go to the input method.
    compose(QStringLiteral("じ"));
    EXPECT_FALSE(candidates->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("しょうわ"));
    QInputMethodEvent cancel;
    // An empty QInputMethodEvent ends the composition with nothing committed, and the list does
    // not reopen.
    QApplication::sendEvent(combo, &cancel);
    EXPECT_FALSE(candidates->isVisible());
}

TEST_F(PickerSearch, TheListClosesWhenThePickerLosesTheFocusOrItsTab)
{
    typeInPicker(QStringLiteral("しょうわ"));
    ASSERT_TRUE(candidates->isVisible());
    // Moving the focus to the year spin box closes the list.
    find<QWidget>(QStringLiteral("SpinWaYear"))->setFocus();
    EXPECT_FALSE(candidates->isVisible());

    combo->setFocus();
    typeInPicker(QStringLiteral("しょうわ"));
    ASSERT_TRUE(candidates->isVisible());
    // Switching tabs also closes the list, but the picker keeps the typed text.
    showTab(QStringLiteral("TabNormal"));
    EXPECT_FALSE(candidates->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("しょうわ"));
}

// Keys that folding changes, which the shipped table has none of: the first key one of them, then
// one that it leaves, so that the folded forms are kept for some items only from the first on.
class PickerSearchFoldedKeys : public PickerSearch {
protected:
    void SetUp() override
    {
        // Five eras, each with a distinct first year. カタカナ has a katakana reading and ＡＢＣ has
        // full-width letters, so both their names and readings change when folded.
        writeEraFile({
            QStringLiteral("1999,カナ,かな"),
            QStringLiteral("2000,平成,へいせい"),
            QStringLiteral("2001,カタカナ,カタカナ"),
            QStringLiteral("2002,ＡＢＣ,エービーシー"),
            QStringLiteral("2003,最後,さいご"),
        });
        start();
        ASSERT_EQ(errors, QStringList());
        openHistoryTab();
    }
};

TEST_F(PickerSearchFoldedKeys, KeysAreFoldedAsTheTypedTextIs)
{
    const struct {
        const char *typed;
        QStringList lines;
    } cases[] = {
        {"かな", {"カナ[かな]  1999年", "カタカナ[カタカナ]  2001年"}},
        {"kana", {"カナ[かな]  1999年", "カタカナ[カタカナ]  2001年"}},
        {"かたかな", {"カタカナ[カタカナ]  2001年"}},
        {"katakana", {"カタカナ[カタカナ]  2001年"}},
        {"abc[", {"ＡＢＣ[エービーシー]  2002年"}},
        {"えーび", {"ＡＢＣ[エービーシー]  2002年"}},
        {"ebi", {"ＡＢＣ[エービーシー]  2002年"}},
        {"さいご]", {"最後[さいご]  2003年"}},
        {"saigo]", {"最後[さいご]  2003年"}},
        {"平成[へいせい]", {"平成[へいせい]  2000年"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The expected lists show that かな also matches カタカナ[カタカナ], and that "abc[" matches ＡＢＣ[.
        // Both are folded forms of the keys.
        typeInPicker(QString::fromUtf8(c.typed));
        EXPECT_EQ(lines(), c.lines);
    }
}

TEST_F(PickerSearchFoldedKeys, EnterPicksTheFirstKeyThatMatchesFolded)
{
    const struct {
        const char *typed, *picked, *result;
    } cases[] = {
        {"kana", "カナ[かな]", "カナ元年 → 1999年"},
        {"katakana", "カタカナ[カタカナ]", "カタカナ元年 → 2001年"},
        {"ebi", "ＡＢＣ[エービーシー]", "ＡＢＣ元年 → 2002年"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        typeInPicker(QString::fromUtf8(c.typed));
        // Enter takes the first era that matches once folded: "kana" matches カナ (1999) and カタカナ
        // (2001), and picks カナ.
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.picked));
        EXPECT_EQ(result->text(), QString::fromUtf8(c.result));
    }
}
