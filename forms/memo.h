#pragma once

#include "control.h"

#include <string>
#include <string_view>
#include <vector>

// A multi-line text field with a vertical scroll bar; Tab moves on to the next control. Between
// BeginUpdate and EndUpdate the lines are collected and shown at once when the outermost
// EndUpdate runs.
class TMemo : public TControl {
public:
    TMemo(TParent &parent, std::u16string_view name);

    void Clear();
    // Takes the line, which a batch keeps until it ends.
    void Add(std::u16string line);
    void BeginUpdate();
    void EndUpdate();
    // A read-only memo's lines can be selected and copied, not changed by the user.
    void SetReadOnly(bool readOnly);
    void SetColor(TTextColor color);

private:
    // The lines added in the batch, and whether they replace the memo's (a Clear came first).
    std::vector<std::u16string> m_pending;
    bool m_pendingReplaces = false;
    int m_updateDepth = 0;
};

// Brackets a batch of changes to a memo's lines; the batch ends on every path.
class TMemoUpdate {
public:
    explicit TMemoUpdate(TMemo &memo)
        : m_memo(memo)
    {
        m_memo.BeginUpdate();
    }
    ~TMemoUpdate() { m_memo.EndUpdate(); }
    TMemoUpdate(const TMemoUpdate &) = delete;
    TMemoUpdate &operator=(const TMemoUpdate &) = delete;

private:
    TMemo &m_memo;
};
