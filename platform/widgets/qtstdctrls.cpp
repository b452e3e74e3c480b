/*
 * Builds the Qt peers for labels, group boxes, buttons, check boxes, radio groups and single-line
 * edits, along with the text helpers that the edit peers share. Each peer wraps one widget through
 * QtControlPeer and passes user actions to its sink inside fromToolkit, with connections made on
 * context() so that they end with the peer. A radio group keeps a QButtonGroup whose ids are the
 * item indexes. Its one RadioArrowKeys filter turns arrow keys into a selection, and
 * moveTabStopToSelection leaves a single Tab stop on the selected item after every change.
 * writeLine and textChangedSince give the edits a quiet program write and a check against the text
 * last seen.
 */
#include "qtpeers.h"
#include "textlength.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

namespace {

// The step that an arrow key makes through a radio group's items; 0 for any other key.
int arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}

// The arrow keys on a radio group's item select the next or previous item. Qt alone would move
// only the focus, unless the focused item happened to be selected already.
class RadioArrowKeys : public QObject {
public:
    // Parented to the button group, so it is deleted with it, and setItems can find it there with
    // findChild.
    explicit RadioArrowKeys(QButtonGroup *buttons)
        : QObject(buttons)
        , m_buttons(buttons)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int step = arrowStep(static_cast<QKeyEvent *>(event)->key());
        const QList<QAbstractButton *> items = m_buttons->buttons();
        const qsizetype at = items.indexOf(static_cast<QAbstractButton *>(watched));
        if (step == 0 || at < 0)
            return false;
        // The index wraps at both ends: with 3 items, Up on item 0 gives (0 - 1 + 3) % 3 = 2, the
        // last item, and Down on item 2 gives (2 + 1 + 3) % 3 = 0.
        QAbstractButton *next = items[(at + step + items.size()) % items.size()];
        next->setFocus(Qt::OtherFocusReason);
        // click() rather than setChecked, so that the group's idClicked reaches the sink as a user
        // click. An item that is already selected is not clicked again, so no second click is
        // reported for it.
        if (!next->isChecked())
            next->click();
        // The key is consumed, so Qt's own arrow handling does not also move the focus.
        return true;
    }

private:
    QButtonGroup *m_buttons;
};

} // namespace

namespace {

class LabelPeer : public QtControlPeer<TLabelPeer> {
public:
    LabelPeer(QWidget *parent, std::u16string_view name)
        : QtControlPeer(new QLabel(parent), name)
    {
    }

    void setCaption(std::u16string_view caption) override
    {
        auto *label = static_cast<QLabel *>(widget());
        label->setText(qtText(caption));
        // When wrapping, the width is kept and the height is fitted to the new text; otherwise
        // both are fitted.
        if (label->wordWrap())
            label->resize(label->width(), label->heightForWidth(label->width()));
        else
            label->adjustSize();
    }
    // Qt breaks the lines of Japanese text between any two characters where its rules allow.
    void setWordWrap(bool wrap) override { static_cast<QLabel *>(widget())->setWordWrap(wrap); }

    void setFocusControl(TControlPeer &control) override
    {
        // A reference dynamic_cast throws std::bad_cast if the control's peer is not a QtPeer. The
        // buddy is the widget that the label's mnemonic sends focus to.
        static_cast<QLabel *>(widget())->setBuddy(dynamic_cast<QtPeer &>(control).widget());
    }

    void setColor(TTextColor color) override { setTextColor(widget(), QPalette::WindowText, color); }
};

// A group box is named by its title. Left to itself, Qt names a box inside another box by the
// outer box's title, and reads that name for every control that the inner box labels.
void setGroupTitle(QWidget *box, std::u16string_view title)
{
    static_cast<QGroupBox *>(box)->setTitle(qtText(title));
    box->setAccessibleName(qtText(title));
}

class GroupBoxPeer : public QtControlPeer<TGroupBoxPeer> {
public:
    GroupBoxPeer(QWidget *parent, std::u16string_view name)
        : QtControlPeer(new QGroupBox(parent), name)
    {
    }

    void setCaption(std::u16string_view caption) override { setGroupTitle(widget(), caption); }
};

class ButtonPeer : public QtControlPeer<TButtonPeer> {
public:
    ButtonPeer(QWidget *parent, std::u16string_view name, TClickSink &sink)
        : QtControlPeer(new QPushButton(parent), name)
    {
        QObject::connect(static_cast<QPushButton *>(widget()), &QPushButton::clicked, context(),
            [&sink] { fromToolkit([&] { sink.userClicked(); }); });
    }

    void setCaption(std::u16string_view caption) override
    {
        static_cast<QPushButton *>(widget())->setText(qtText(caption));
    }
};

class CheckBoxPeer : public QtControlPeer<TCheckBoxPeer> {
public:
    CheckBoxPeer(QWidget *parent, std::u16string_view name, TClickSink &sink)
        : QtControlPeer(new QCheckBox(parent), name)
    {
        // clicked, not toggled: setChecked from the program emits no clicked, so only the user's
        // clicks reach the sink.
        QObject::connect(
            box(), &QCheckBox::clicked, context(), [&sink] { fromToolkit([&] { sink.userClicked(); }); });
    }

    void setCaption(std::u16string_view caption) override { box()->setText(qtText(caption)); }
    bool checked() const override { return box()->isChecked(); }
    void setChecked(bool checked) override { box()->setChecked(checked); }

private:
    QCheckBox *box() const { return static_cast<QCheckBox *>(widget()); }
};

class RadioGroupPeer : public QtControlPeer<TRadioGroupPeer> {
public:
    RadioGroupPeer(QWidget *parent, std::u16string_view name, TClickSink &sink)
        : QtControlPeer(new QGroupBox(parent), name)
        , m_buttons(new QButtonGroup(widget()))
    {
        auto *layout = new QVBoxLayout(widget());
        layout->setContentsMargins(8, 2, 4, 2);
        layout->setSpacing(0);
        QObject::connect(m_buttons, &QButtonGroup::idClicked, context(),
            [&sink] { fromToolkit([&] { sink.userClicked(); }); });
        // idToggled also fires for checks made by setItemIndex, so the Tab stop follows the
        // program's selection as well as the user's.
        QObject::connect(
            m_buttons, &QButtonGroup::idToggled, context(), [this] { moveTabStopToSelection(); });
        new RadioArrowKeys(m_buttons);
    }

    void setCaption(std::u16string_view caption) override { setGroupTitle(widget(), caption); }

    void setItems(const std::vector<std::u16string> &items) override
    {
        // Deleting a button also takes it out of the group and the layout before the new items are
        // added.
        for (QAbstractButton *button : m_buttons->buttons())
            delete button;
        // The one filter made in the constructor serves every button, including those made by
        // later calls.
        auto *arrowKeys = m_buttons->findChild<RadioArrowKeys *>();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto *button = new QRadioButton(qtText(items[i]), widget());
            widget()->layout()->addWidget(button);
            // The id is the item's index, so checkedId gives the index directly, and -1 when
            // nothing is selected.
            m_buttons->addButton(button, int(i));
            button->installEventFilter(arrowKeys);
        }
        // The new buttons are all unchecked, so the Tab stop goes to the first item.
        moveTabStopToSelection();
    }

    // Every item, in order; only the one that Tab may reach takes tab focus.
    QList<QWidget *> tabWidgets() const override
    {
        QList<QWidget *> items;
        for (QAbstractButton *button : m_buttons->buttons())
            items.append(button);
        return items;
    }

    // Returns -1 when no item is checked.
    int itemIndex() const override { return m_buttons->checkedId(); }

    void setItemIndex(int index) override
    {
        // An index that names no button, such as -1, clears the selection instead.
        if (QAbstractButton *button = m_buttons->button(index)) {
            button->setChecked(true);
        } else if (QAbstractButton *checked = m_buttons->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for that one step.
            m_buttons->setExclusive(false);
            checked->setChecked(false);
            m_buttons->setExclusive(true);
        }
        moveTabStopToSelection();
    }

private:
    // Qt lets Tab reach every item until one has had the focus, and then the last focused one;
    // Windows reaches the selected one.
    void moveTabStopToSelection()
    {
        const QList<QAbstractButton *> items = m_buttons->buttons();
        QAbstractButton *stop = m_buttons->checkedButton();
        // With nothing selected the first item takes the Tab stop; an empty group has none.
        if (!stop && !items.isEmpty())
            stop = items.first();
        for (QAbstractButton *button : items)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    QButtonGroup *m_buttons;
};

class EditPeer : public QtControlPeer<TEditPeer> {
public:
    EditPeer(QWidget *parent, std::u16string_view name, TEditSink &sink)
        : QtControlPeer(new QLineEdit(parent), name)
    {
        auto *line = static_cast<QLineEdit *>(widget());
        QObject::connect(
            line, &QLineEdit::textChanged, context(), [&sink] { fromToolkit([&] { sink.textNotified(); }); });
        guardTextLength(line);
    }

    std::u16string text() const override { return stdText(static_cast<QLineEdit *>(widget())->text()); }
    void setReadOnly(bool readOnly) override { setTextReadOnly(widget(), readOnly); }
    void setColor(TTextColor color) override { setTextColor(widget(), QPalette::Text, color); }

    void setText(std::u16string_view text) override { writeLine(static_cast<QLineEdit *>(widget()), text); }

    bool textChangedSinceSeen() override
    {
        return textChangedSince(static_cast<QLineEdit *>(widget()), m_seen);
    }

private:
    QString m_seen;
};

} // namespace

namespace {

// Swallows every input method event of the widgets that it filters; one for all of them.
class InputMethodRefusal : public QObject {
protected:
    // Returning true swallows the event; every other event type passes on.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::InputMethod; }
};

} // namespace

void setTextReadOnly(QWidget *widget, bool readOnly)
{
    // One filter object serves every read-only widget for the program's lifetime.
    static InputMethodRefusal refusal;
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setReadOnly(readOnly);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
        text->setReadOnly(readOnly);
    // With input method support off, an input method should not target the widget; the filter
    // catches any event that still arrives.
    widget->setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (readOnly)
        widget->installEventFilter(&refusal);
    else
        widget->removeEventFilter(&refusal);
}

void setTextColor(QWidget *widget, QPalette::ColorRole role, TTextColor color)
{
    QPalette palette = widget->palette();
    switch (color) {
    case TTextColor::Default: {
        // Only this role is copied, from the application's palette for this widget's class, in all
        // three colour groups, so other roles set on the widget are kept.
        const QPalette own = QApplication::palette(widget);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, own.color(group, role));
        break;
    }
    case TTextColor::Blue:
        // Set for every colour group, so a disabled or inactive field shows the colour too.
        palette.setColor(role, QColor(27, 98, 228));
        break;
    case TTextColor::Red:
        palette.setColor(role, QColor(250, 74, 37));
        break;
    }
    widget->setPalette(palette);
}

void writeLine(QLineEdit *line, std::u16string_view text)
{
    // The line edit's own reactions to a change (a spin box's checks among them) belong to the
    // user's edits alone.
    const QSignalBlocker blocker(line);
    // The length limit is raised before setText, so that setText does not cut the text short.
    holdTextLength(line, qsizetype(text.size()));
    line->setText(qtText(text));
}

bool textChangedSince(const QLineEdit *line, QString &seen)
{
    QString text = line->text();
    // Unchanged text leaves seen as it was and reports false.
    if (text == seen)
        return false;
    // seen now holds the text, so the next call reports false until the text changes again.
    seen = std::move(text);
    return true;
}

std::unique_ptr<TLabelPeer> makeLabelPeer(QWidget *parent, std::u16string_view name)
{
    return std::make_unique<LabelPeer>(parent, name);
}

std::unique_ptr<TGroupBoxPeer> makeGroupBoxPeer(QWidget *parent, std::u16string_view name)
{
    return std::make_unique<GroupBoxPeer>(parent, name);
}

std::unique_ptr<TButtonPeer> makeButtonPeer(QWidget *parent, std::u16string_view name, TClickSink &sink)
{
    return std::make_unique<ButtonPeer>(parent, name, sink);
}

std::unique_ptr<TCheckBoxPeer> makeCheckBoxPeer(QWidget *parent, std::u16string_view name, TClickSink &sink)
{
    return std::make_unique<CheckBoxPeer>(parent, name, sink);
}

std::unique_ptr<TRadioGroupPeer> makeRadioGroupPeer(
    QWidget *parent, std::u16string_view name, TClickSink &sink)
{
    return std::make_unique<RadioGroupPeer>(parent, name, sink);
}

std::unique_ptr<TEditPeer> makeEditPeer(QWidget *parent, std::u16string_view name, TEditSink &sink)
{
    return std::make_unique<EditPeer>(parent, name, sink);
}
