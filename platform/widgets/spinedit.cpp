#include "spinedit.h"

#include <spinfieldtext.h>
#include <sysutils.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The text field of a spin field. An input method's commit that the field refuses leaves the
// text as it was before the composition began: composing over a selection removes the selected
// text at once, and Qt alone would leave the field without it.
class SpinLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const bool composing = !event->preeditString().isEmpty();
        if (!m_before && (composing || !event->commitString().isEmpty()))
            m_before = State {text(), cursorPosition(), selectionStart(), selectionLength()};
        const QString beforeCommit = text();
        QLineEdit::inputMethodEvent(event);
        if (composing)
            return;
        const std::optional<State> before = std::exchange(m_before, std::nullopt);
        // A commit that the field takes changes the text; a refused one leaves it unchanged.
        if (!event->commitString().isEmpty() && text() == beforeCommit && before && before->text != text()) {
            setText(before->text);
            if (before->selectionStart >= 0)
                setSelection(before->selectionStart, before->selectionLength);
            else
                setCursorPosition(before->cursor);
        }
    }

private:
    struct State {
        QString text;
        int cursor;
        int selectionStart;
        int selectionLength;
    };
    std::optional<State> m_before;
};

} // namespace

// The Qt side of TSpinEdit: Qt's spin box frame and buttons, with stepping, filtering and key
// handling handed to the control. Qt's accessible spin box reads the value, the bounds and the
// step through these properties, as it does for QSpinBox; without them a screen reader hears 0.
class SpinBoxWidget : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(int stepSize READ stepSize)

public:
    SpinBoxWidget(QWidget *parent, TSpinEdit *owner)
        : QAbstractSpinBox(parent)
        , m_owner(owner)
    {
        auto *line = new SpinLineEdit(this);
        // The name by which Qt's accessibility leaves the field to the spin box that it is part of.
        line->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
        setLineEdit(line);
    }

    QLineEdit *line() const { return lineEdit(); }

    int value() const { return m_owner->Value(); }
    void setValue(int value) { m_owner->SetValue(value); }
    // Equal bounds mean none: the whole range of int.
    int minimum() const
    {
        return m_owner->unbounded() ? std::numeric_limits<int>::min() : m_owner->m_minValue;
    }
    int maximum() const
    {
        return m_owner->unbounded() ? std::numeric_limits<int>::max() : m_owner->m_maxValue;
    }
    int stepSize() const { return m_owner->m_increment; }

    void stepBy(int steps) override { m_owner->step(steps); }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    // Every change of the text passes here, typed, pasted or committed by an input method.
    QValidator::State validate(QString &input, int &position) const override
    {
        const QString mapped = QStringView(spinFieldInput(input.toStdU16String())).toString();
        if (!std::all_of(
                mapped.begin(), mapped.end(), [](QChar c) { return isSpinFieldCharacter(c.unicode()); })) {
            QApplication::beep();
            return QValidator::Invalid;
        }
        // A dropped 年 stood last: the cursor stays at the end.
        position = std::min(position, int(mapped.size()));
        input = mapped;
        return QValidator::Acceptable;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            QApplication::beep();
            event->accept();
            return;
        }
        QAbstractSpinBox::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        QAbstractSpinBox::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            m_owner->keyReleased(event->key());
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractSpinBox::focusOutEvent(event);
        m_owner->focusLeft();
    }

private:
    TSpinEdit *m_owner;
};

TSpinEdit::TSpinEdit(QWidget *parent, const QString &name)
    : TSpinEdit(new SpinBoxWidget(parent, this), name)
{
}

TSpinEdit::TSpinEdit(SpinBoxWidget *box, const QString &name)
    : TCustomEdit(box, box->line(), name)
{
}

int TSpinEdit::Value() const
{
    return TryStrToInt(Text().toStdU16String()).value_or(m_minValue);
}

bool TSpinEdit::unbounded() const
{
    return m_minValue == m_maxValue;
}

int TSpinEdit::clamped(int value) const
{
    if (unbounded())
        return value;
    return std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int value)
{
    SetText(QString::number(clamped(value)));
}

void TSpinEdit::textChanged()
{
    // Tells a screen reader the new value, as Qt's own spin boxes do.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(widget(), Value());
        QAccessible::updateAccessibility(&event);
    }
}

void TSpinEdit::step(int steps)
{
    const qint64 target = qint64(Value()) + qint64(steps) * m_increment;
    SetValue(
        int(std::clamp<qint64>(target, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void TSpinEdit::focusLeft()
{
    if (clamped(Value()) != Value())
        SetValue(Value());
}

void TSpinEdit::keyReleased(int key)
{
    if (OnKeyUp) {
        dispatchEvent([&] { OnKeyUp(key); });
    }
}

#include "spinedit.moc"
