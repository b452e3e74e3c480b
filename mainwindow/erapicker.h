#pragma once

#include <caldata.h>
#include <erasearch.h>
#include <peers.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TComboBox;

// An era picker: an editable combo box of the era table's keys (昭和[しょうわ]) that finds an era
// from part of its name or reading when Enter is pressed, and lists the eras that match while
// the user types. Every picker of the window works on the one table and its one folded search.
class TEraPicker {
public:
    TEraPicker(const TCalDataArray &eras, const EraSearch &search)
        : m_eras(eras)
        , m_search(search)
    {
    }

    // Gives the combo box the table's era keys (eraKeys), the first one selected.
    static void fill(TComboBox &combo, std::vector<std::u16string> keys);
    // Enter: the field gets the era found, or 検索失敗, selected for the next search, and the key
    // is taken. Returns whether the key was Enter.
    bool keyPress(TComboBox &combo, char16_t &key) const;
    // The candidate list of the text that the user typed.
    void candidates(std::u16string_view text, TCandidateLines &lines) const;
    // The era that the field names, if any.
    std::optional<std::size_t> era(const TComboBox &combo) const;

private:
    const TCalDataArray &m_eras;
    const EraSearch &m_search;
};
