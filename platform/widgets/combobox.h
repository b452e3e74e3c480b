#pragma once

#include "control.h"
#include "events.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class CandidateList;
class QComboBox;
class QStringListModel;

// A line of a combo box's candidate list: its text, and the item that it picks, or -1 for a
// line that picks nothing (a note).
struct TCandidateLine {
    QString text;
    int item = -1;
};
using TCandidateLines = QList<TCandidateLine>;
// Receives the text that the user has just typed and fills the lines of the candidate list.
using TCandidatesEvent = std::function<void(const QString &text, TCandidateLines &lines)>;

// An editable text with a drop-down list. OnChange fires when the user edits the text or picks
// an item; writes from the program fire nothing.
class TComboBox : public TControl {
public:
    TComboBox(QWidget *parent, const QString &name);

    QString Text() const;
    void SetText(const QString &text);
    // Selects item i and puts its text into the field.
    void SetItemIndex(int index);
    void SelectAll();

    void SetItems(const QStringList &items);
    int ItemCount() const;
    // Item i; an index outside 0 .. ItemCount() - 1 raises EListError.
    QString Item(int index) const;

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    // Asked after OnChange at every edit of the user's: the lines of the list of candidates
    // that drops down under the field; no lines, no list. Picking a line selects its item as
    // picking it from the drop-down list does, OnChange included.
    TCandidatesEvent OnCandidates;

private:
    QComboBox *combo() const;
    void showCandidates();
    void pickItem(int index);

    QStringListModel *m_model;
    QPointer<CandidateList> m_candidates;
};
