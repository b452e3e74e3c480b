#include "memo.h"

#include <utility>

namespace {

std::u16string joinedLines(const std::vector<std::u16string> &lines)
{
    std::u16string text;
    for (const std::u16string &line : lines) {
        if (&line != &lines.front())
            text += u'\n';
        text += line;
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

void TMemo::Add(std::u16string_view line)
{
    if (m_updateDepth > 0)
        m_pending.emplace_back(line);
    else
        peerOf<TMemoPeer>(*this).append(line);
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
    const std::vector<std::u16string> lines = std::exchange(m_pending, {});
    if (m_pendingReplaces)
        memo.setText(joinedLines(lines));
    else if (!lines.empty())
        memo.append(joinedLines(lines));
}
