#include "qtpeers.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// A text frame shows that it has the focus as a one-line field does (the style highlights the
// frame); a multi-line text's frame looks the same with and without it.
class MemoWidget : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QPlainTextEdit::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) {
            QPainter painter(this);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.lineWidth = frameWidth();
            frame.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
        }
        return handled;
    }
};

class MemoPeer : public QtControlPeer<TMemoPeer> {
public:
    MemoPeer(QWidget *parent, std::u16string_view name)
        : QtControlPeer(new MemoWidget(parent), name)
    {
        edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // As a Windows memo that is not told to take tabs: Tab moves on to the next control.
        edit()->setTabChangesFocus(true);
    }

    // Read-only, the text still takes the keys that select it and the copy key, as a Windows
    // read-only memo does.
    void setReadOnly(bool readOnly) override
    {
        setTextReadOnly(edit(), readOnly);
        if (readOnly)
            edit()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    void setColor(TTextColor color) override { setTextColor(edit(), QPalette::Text, color); }
    void clear() override { edit()->clear(); }
    void append(std::u16string &&lines) override { edit()->appendPlainText(qtTextTaken(std::move(lines))); }
    void setText(std::u16string &&text) override { edit()->setPlainText(qtTextTaken(std::move(text))); }

private:
    QPlainTextEdit *edit() const { return static_cast<QPlainTextEdit *>(widget()); }
};

} // namespace

std::unique_ptr<TMemoPeer> makeMemoPeer(QWidget *parent, std::u16string_view name)
{
    return std::make_unique<MemoPeer>(parent, name);
}
