#include "qtpeers.h"

#include <spinfieldtext.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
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

// The Qt side of a spin field: Qt's spin box frame and buttons, with stepping, filtering and key
// handling handed to the control. Qt's accessible spin box reads the value, the bounds and the
// step through these properties, as it does for QSpinBox; without them a screen reader hears 0.
class SpinBoxWidget : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(int stepSize READ stepSize)

public:
    SpinBoxWidget(QWidget *parent, TSpinSink *owner)
        : QAbstractSpinBox(parent)
        , m_owner(owner)
    {
        auto *line = new SpinLineEdit(this);
        // The name by which Qt's accessibility leaves the field to the spin box that it is part of.
        line->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
        setLineEdit(line);
    }

    QLineEdit *line() const { return lineEdit(); }
    // The control is gone: the box, which its window still holds, reports to nobody.
    void detach() { m_owner = nullptr; }

    int value() const
    {
        return m_owner ? fromToolkit(0, [&] { return m_owner->value(); }) : 0;
    }
    void setValue(int value)
    {
        if (m_owner)
            fromToolkit([&] { m_owner->setValue(value); });
    }
    int minimum() const { return m_owner ? m_owner->minimum() : 0; }
    int maximum() const { return m_owner ? m_owner->maximum() : 0; }
    int stepSize() const { return m_owner ? m_owner->stepSize() : 1; }

    void stepBy(int steps) override
    {
        if (m_owner)
            fromToolkit([&] { m_owner->stepBy(steps); });
    }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    // Every change of the text passes here, typed, pasted or committed by an input method.
    QValidator::State validate(QString &input, int &position) const override
    {
        const std::u16string mapped = spinFieldInput(stdText(input));
        if (!std::all_of(mapped.begin(), mapped.end(), isSpinFieldCharacter)) {
            QApplication::beep();
            return QValidator::Invalid;
        }
        // A dropped 年 stood last: the cursor stays at the end.
        position = std::min(position, int(mapped.size()));
        input = qtText(mapped);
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
        if (!event->isAutoRepeat() && m_owner)
            fromToolkit([&] { m_owner->keyReleased(programKey(event->key())); });
    }

private:
    TSpinSink *m_owner;
};

namespace {

class SpinEditPeer : public QtControlPeer<TSpinEditPeer> {
public:
    SpinEditPeer(QWidget *parent, std::u16string_view name, TEditSink &edits, TSpinSink &spin)
        : QtControlPeer(new SpinBoxWidget(parent, &spin), name)
    {
        QObject::connect(box()->line(), &QLineEdit::textChanged, context(),
            [&edits] { fromToolkit([&] { edits.textNotified(); }); });
    }
    ~SpinEditPeer() override
    {
        if (auto *alive = static_cast<SpinBoxWidget *>(liveWidget()))
            alive->detach();
    }

    std::u16string text() const override { return stdText(box()->line()->text()); }
    void setReadOnly(bool readOnly) override { box()->setReadOnly(readOnly); }
    void setColor(TTextColor color) override { setTextColor(box()->line(), QPalette::Text, color); }
    void setText(std::u16string_view text) override { writeLine(box()->line(), text); }
    bool textChangedSinceSeen() override { return textChangedSince(box()->line(), m_seen); }

    // Tells a screen reader the new value, as Qt's own spin boxes do.
    void announceValue(int value) override
    {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(widget(), value);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    SpinBoxWidget *box() const { return static_cast<SpinBoxWidget *>(widget()); }

    QString m_seen;
};

} // namespace

std::unique_ptr<TSpinEditPeer> makeSpinEditPeer(
    QWidget *parent, std::u16string_view name, TEditSink &edits, TSpinSink &spin)
{
    return std::make_unique<SpinEditPeer>(parent, name, edits, spin);
}

#include "qtspinedit.moc"
