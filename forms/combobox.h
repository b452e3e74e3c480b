#pragma once

#include "control.h"
#include "events.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Receives the text that the user has just typed and fills the lines of the candidate list.
using TCandidatesEvent = std::function<void(std::u16string_view text, TCandidateLines &lines)>;

// The name that assistive technology announces for a candidate list: 候補 12件 (the lines
// that pick an item), followed by its note lines.
std::u16string candidateListName(const TCandidateLines &lines);

// An editable text with a drop-down list. OnChange fires when the user edits the text or picks
// an item; writes from the program fire nothing.
class TComboBox : public TControl, private TComboSink {
public:
    TComboBox(TParent &parent, std::u16string_view name);

    std::u16string Text() const;
    void SetText(std::u16string_view text);
    // Selects item i and puts its text into the field.
    void SetItemIndex(int index);
    void SelectAll();

    // Hands the items to the toolkit, which holds their one copy.
    void SetItems(std::vector<std::u16string> items);
    int ItemCount() const;
    // Item i; an index outside 0 .. ItemCount() - 1 raises EListError.
    std::u16string Item(int index) const;

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    // Asked after OnChange at every edit of the user's: the lines of the list of candidates
    // that drops down under the field; no lines, no list. Picking a line selects its item as
    // picking it from the drop-down list does, OnChange included.
    TCandidatesEvent OnCandidates;

private:
    TComboBoxPeer &combo() const;
    void showCandidates();

    void userEdited() override;
    void itemActivated() override;
    char16_t keyTyped(char16_t key) override;
    void candidatePicked(int item) override;

    bool m_writing = false;
};
