#include "textlength.h"

#include "qtpeers.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <climits>

namespace {

// What the user may add beyond the longest text that the program wrote: Qt's own limit of a
// line edit, so that even the longest text can still be edited.
constexpr qsizetype typedRoom = 32767;

QString number(qsizetype n)
{
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

// The validator sees every change that reaches the line edit, and refuses one that makes the
// text too long; the event filter refuses a long insertion before the line edit takes it, since
// Qt 6.4 takes time in the square of what it cuts (a paste of millions of characters would hang).
class LengthGuard : public QValidator {
public:
    explicit LengthGuard(QLineEdit *line)
        : QValidator(line)
        , m_line(line)
    {
        apply();
    }

    void hold(qsizetype length)
    {
        if (length <= m_longest)
            return;
        m_longest = length;
        m_limit = length + typedRoom;
        apply();
    }

    State validate(QString &input, int &) const override
    {
        if (input.size() <= m_limit)
            return Acceptable;
        report(QStringLiteral("入力が長すぎるため、受け付けませんでした。"));
        return Invalid;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The widget that takes the keyboard for the line edit hands it keys and input methods;
        // the pointer's events go to the line edit itself.
        const bool keys = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
        if (m_line->isReadOnly() || (watched != m_line && !keys))
            return false;
        QClipboard *clipboard = QGuiApplication::clipboard();
        switch (event->type()) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)
                && refuses(clipboard->text(QClipboard::Clipboard), true);
        case QEvent::MouseButtonRelease:
            // The X11 selection, pasted at the pointer.
            return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
                && clipboard->supportsSelection() && refuses(clipboard->text(QClipboard::Selection), false);
        case QEvent::InputMethod: {
            const auto *typed = static_cast<QInputMethodEvent *>(event);
            return refuses(typed->commitString(), true, typed->replacementLength());
        }
        case QEvent::Drop: {
            const auto *drop = static_cast<QDropEvent *>(event);
            // Text moved within the field keeps its length.
            return drop->source() != m_line && drop->mimeData()->hasText()
                && refuses(drop->mimeData()->text(), false);
        }
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // One character more than the limit: Qt cuts an insertion there, and the text, too long by
    // that character, is refused whole rather than kept cut.
    void apply() { m_line->setMaxLength(int(std::min<qsizetype>(m_limit + 1, INT_MAX))); }

    // Whether inserting text, in place of the selection or of replaced characters, would make
    // the field too long; then the user is told.
    bool refuses(const QString &text, bool replacesSelection, qsizetype replaced = 0) const
    {
        const qsizetype kept
            = m_line->text().size() - (replacesSelection ? m_line->selectedText().size() : 0);
        if (text.size() + std::max<qsizetype>(kept - std::max<qsizetype>(replaced, 0), 0) <= m_limit)
            return false;
        report(
            QStringLiteral("%1 文字の入力は長すぎるため、受け付けませんでした。").arg(number(text.size())));
        return true;
    }

    // Qt's menu, with its paste checked as a pasting key is.
    void showMenu(const QPoint &at)
    {
        QMenu *menu = m_line->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *action : menu->actions()) {
            // The one action that pastes is the one connected to paste(); Qt 6.4 connects it by
            // name, later versions may not.
            const bool pastes = QObject::disconnect(action, SIGNAL(triggered()), m_line, SLOT(paste()))
                || QObject::disconnect(action, &QAction::triggered, m_line, &QLineEdit::paste);
            if (!pastes)
                continue;
            QObject::connect(action, &QAction::triggered, m_line, [this] {
                if (!refuses(QGuiApplication::clipboard()->text(QClipboard::Clipboard), true))
                    m_line->paste();
            });
        }
        menu->popup(at);
    }

    // Shown once the line edit is done with the event, outside it.
    void report(const QString &what) const
    {
        const QString message
            = what + QStringLiteral("この欄に入るのは %1 文字までです。").arg(number(m_limit));
        QMetaObject::invokeMethod(
            m_line,
            [message] {
                fromToolkit([&] {
                    if (Application)
                        Application->ShowException(message.toStdU16String());
                });
            },
            Qt::QueuedConnection);
    }

    QLineEdit *m_line;
    qsizetype m_longest = 0;
    qsizetype m_limit = typedRoom;
};

} // namespace

void guardTextLength(QLineEdit *line, qsizetype longest, QWidget *keysFrom)
{
    auto *guard = new LengthGuard(line);
    guard->hold(longest);
    line->setValidator(guard);
    line->installEventFilter(guard);
    if (keysFrom)
        keysFrom->installEventFilter(guard);
}

void holdTextLength(QLineEdit *line, qsizetype length)
{
    if (const auto *guard = dynamic_cast<const LengthGuard *>(line->validator()))
        const_cast<LengthGuard *>(guard)->hold(length);
}
