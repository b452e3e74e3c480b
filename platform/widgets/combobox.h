#pragma once

#include "control.h"
#include "events.h"

#include <QStringList>

class QComboBox;
class QStringListModel;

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
    QStringList items() const;

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

private:
    QComboBox *combo() const;

    QStringListModel *m_model;
};
