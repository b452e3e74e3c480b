#pragma once

#include <peers.h>

#include <QListWidget>
#include <QPointer>
#include <functional>

class QComboBox;

// The list of candidates that drops down under a combo box's field while the user types. It is
// a child of the window, laid over the controls below the field, and never takes the focus:
// the field keeps it and its keys. While the list is shown it takes Down and Up (to move the
// highlight), Enter on a highlighted line (to pick it) and Escape (to close); every other key,
// and Enter with nothing highlighted, goes on to the field. A click on a line picks it. It
// closes when the field loses the focus or is hidden, when an input method starts composing
// in the field, and at a click anywhere else.
//
// Assistive technology is told of the list as if it took the focus: when it appears (its name
// says how many eras it offers, and a screen reader adds its number of lines), at each line
// highlighted, and when no line is highlighted any more (Up above the first line, a new list for
// what the user went on typing). When the list closes, the focus is reported back on the field.
class CandidateList : public QListWidget {
public:
    // pick(item) runs when the user picks the line of that item. The list watches the box's
    // events ahead of any filter installed on the box before it.
    CandidateList(QComboBox *box, std::function<void(int item)> pick);

    // Shows the lines under the field, nothing highlighted; no lines, or a hidden field, close
    // the list.
    void showLines(const TCandidateLines &lines);
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class PressElsewhere;

    bool keyPressed(const QKeyEvent *key);
    // Moves the highlight by one line; above the first line nothing is highlighted.
    void moveHighlight(int step);
    void pickRow(int row);
    int itemOf(int row) const;
    void place(int lineCount);
    // Reports the focus on the list, or back on the field once the list or a line had it.
    void reportFocusOnList();
    void returnFocusToField();

    // A widget, not a combo box: the box still sends events while it is destroyed.
    QPointer<QWidget> m_box;
    std::function<void(int item)> m_pick;
    PressElsewhere *m_pressElsewhere;
    // Where assistive technology was last told that the focus is.
    enum class Reported { Field, List, Line };
    Reported m_focusReported = Reported::Field;
};
