#include "memo.h"

#include <utility>

namespace {

// The lines joined by LF. Each line is freed once it is copied, so that the batch is not held
// twice; a single line is the text itself.
std::u16string joinedLines(std::vector<std::u16string> lines)
{
    if (lines.size() == 1)
        return std::move(lines.front());
    std::size_t length = lines.empty() ? 0 : lines.size() - 1;
    for (const std::u16string &line : lines)
        length += line.size();
    std::u16string text;
    text.reserve(length);
    for (std::u16string &line : lines) {
        if (&line != &lines.front())
            text += u'\n';
        text += line;
        std::u16string().swap(line);
    }
    return text;
}

} // namespace

TMemo::TMemo(TParent &parent, std::u16string_view name)
    : TControl(parent, name)
{
    setPeer(frontEnd().createMemo(parent.containerPeer(), name));
}

void TMemo::Clear()
{
    if (m_updateDepth > 0) {
        m_pending.clear();
        m_pendingReplaces = true;
    } else {
        peerOf<TMemoPeer>(*this).clear();
    }
}

void TMemo::Add(std::u16string line)
{
    if (m_updateDepth > 0)
        m_pending.push_back(std::move(line));
    else
        peerOf<TMemoPeer>(*this).append(std::move(line));
}

void TMemo::BeginUpdate()
{
    if (m_updateDepth++ == 0) {
        m_pending.clear();
        m_pendingReplaces = false;
    }
}

void TMemo::EndUpdate()
{
    if (--m_updateDepth > 0)
        return;
    TMemoPeer &memo = peerOf<TMemoPeer>(*this);
    // The batch goes to the toolkit, which holds the lines from now on.
    const bool any = !m_pending.empty();
    std::u16string text = joinedLines(std::exchange(m_pending, {}));
    if (m_pendingReplaces)
        memo.setText(std::move(text));
    else if (any)
        memo.append(std::move(text));
}

void TMemo::SetReadOnly(bool readOnly)
{
    peerOf<TMemoPeer>(*this).setReadOnly(readOnly);
}

void TMemo::SetColor(TTextColor color)
{
    peerOf<TMemoPeer>(*this).setColor(color);
}
