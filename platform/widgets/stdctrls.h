#pragma once

#include "control.h"
#include "events.h"

#include <QStringList>

class QLineEdit;
class QButtonGroup;

enum class TTextColor {
    Default,
    Blue, // RGB 27, 98, 228
    Red, // RGB 250, 74, 37
};

class TLabel : public TControl {
public:
    TLabel(QWidget *parent, const QString &name);
    // Labels size themselves to their caption.
    void SetCaption(const QString &caption);
    void SetColor(TTextColor color);
    // The control that the label names: assistive technology announces the label for it.
    void SetFocusControl(TControl *control);
};

class TGroupBox : public TControl {
public:
    TGroupBox(QWidget *parent, const QString &name);
    void SetCaption(const QString &caption);
};

class TButton : public TControl {
public:
    TButton(QWidget *parent, const QString &name);
    void SetCaption(const QString &caption);
    TNotifyEvent OnClick;
};

class TCheckBox : public TControl {
public:
    TCheckBox(QWidget *parent, const QString &name);
    void SetCaption(const QString &caption);
    bool Checked() const;
    void SetChecked(bool checked);
    // Fires when the user toggles the box.
    TNotifyEvent OnClick;
};

// A group of radio buttons, one per item, spread evenly down the box. Its keys are those of a
// Windows radio group: Tab reaches the selected item alone (the first while none is), and the
// arrow keys select the next or previous item, round from the last to the first.
class TRadioGroup : public TControl {
public:
    TRadioGroup(QWidget *parent, const QString &name);
    void SetCaption(const QString &caption);
    void SetItems(const QStringList &items);
    // The selected item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Fires when the user selects an item, with the mouse or the arrow keys.
    TNotifyEvent OnClick;

    // Every item, in order; only the one that Tab may reach takes tab focus.
    QList<QWidget *> tabWidgets() const override;

private:
    void moveTabStopToSelection();

    QButtonGroup *m_buttons;
};

// A one-line text field. Writing a different text fires OnChange before the write returns, and
// so does every edit by the user; writing the current text does nothing.
class TCustomEdit : public TControl {
public:
    QString Text() const;
    void SetText(const QString &text);
    TNotifyEvent OnChange;

protected:
    TCustomEdit(QWidget *widget, QLineEdit *line, const QString &name);
    // Called on every change of the text, before OnChange.
    virtual void textChanged() { }

private:
    void textMaybeChanged();

    QLineEdit *m_line;
    QString m_reported;
};

class TEdit : public TCustomEdit {
public:
    TEdit(QWidget *parent, const QString &name);

private:
    TEdit(QLineEdit *line, const QString &name);
};
