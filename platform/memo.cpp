/*
 * Wraps a plain-text edit as a list of lines. BeginUpdate and EndUpdate nest; between them, Clear
 * and Add work on a pending copy of the lines, which EndUpdate shows all at once.
 */
#include "memo.h"

#include <QPlainTextEdit>

TMemo::TMemo(QWidget *parent, const QString &name)
    : TControl(new QPlainTextEdit(parent), name)
{
    auto *edit = static_cast<QPlainTextEdit *>(widget());
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMemo::Clear()
{
    if (m_updateDepth > 0)
        m_pending.clear();
    else
        static_cast<QPlainTextEdit *>(widget())->clear();
}

void TMemo::Add(const QString &line)
{
    if (m_updateDepth > 0)
        m_pending.append(line);
    else
        static_cast<QPlainTextEdit *>(widget())->appendPlainText(line);
}

QStringList TMemo::lines() const
{
    const QString text = static_cast<QPlainTextEdit *>(widget())->toPlainText();
    // An empty text counts as no lines, not one empty line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TMemo::BeginUpdate()
{
    // Only the outermost call copies the shown lines; inner calls just count.
    if (m_updateDepth++ == 0)
        m_pending = lines();
}

void TMemo::EndUpdate()
{
    // Only the outermost end replaces the text, joining the pending lines with newlines.
    if (--m_updateDepth == 0)
        static_cast<QPlainTextEdit *>(widget())->setPlainText(m_pending.join(u'\n'));
}
