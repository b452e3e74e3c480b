#include "spinedit.h"

#include <spinfieldtext.h>
#include <sysutils.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>

// The Qt side of TSpinEdit: Qt's spin box frame and buttons, with stepping, filtering and key
// handling handed to the control.
class SpinBoxWidget : public QAbstractSpinBox {
public:
    SpinBoxWidget(QWidget *parent, TSpinEdit *owner)
        : QAbstractSpinBox(parent)
        , m_owner(owner)
    {
    }

    QLineEdit *line() const { return lineEdit(); }

    void stepBy(int steps) override { m_owner->step(steps); }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    // Every change of the text passes here, typed, pasted or committed by an input method.
    QValidator::State validate(QString &input, int &position) const override
    {
        const QString mapped = spinFieldInput(input);
        if (!std::all_of(mapped.begin(), mapped.end(), isSpinFieldCharacter)) {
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
    return TryStrToInt(Text()).value_or(m_minValue);
}

int TSpinEdit::clamped(int value) const
{
    if (m_minValue == m_maxValue)
        return value;
    return std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int value)
{
    SetText(QString::number(clamped(value)));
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
