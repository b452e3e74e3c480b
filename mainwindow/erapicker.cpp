/*
 * Connects an editable combo box to the era table and its folded search: fill loads the keys,
 * Enter looks up the typed text, candidates lists matches while typing, and era reads the field
 * back. Only references are kept, so the table and the search must outlive the picker.
 */
#include "erapicker.h"

#include <combobox.h>
#include <eratowestern.h>

namespace {

// The candidate list shows this many eras, and then how many more there are.
constexpr std::size_t listedCandidates = 50;

} // namespace

void TEraPicker::fill(TComboBox &combo, std::vector<std::u16string> keys)
{
    combo.SetItems(std::move(keys));
    combo.SetItemIndex(0);
}

bool TEraPicker::keyPress(TComboBox &combo, char16_t &key) const
{
    if (key != u'\r')
        return false;
    const auto found = m_search.find(combo.Text());
    if (found) {
        combo.SetText(combo.Item(int(*found)));
        combo.SetItemIndex(int(*found));
    } else {
        combo.SetText(u"検索失敗");
    }
    combo.SelectAll();
    key = 0;
    return true;
}

void TEraPicker::candidates(std::u16string_view text, TCandidateLines &lines) const
{
    const EraSearch::Matches found = m_search.matching(text, listedCandidates);
    for (const std::size_t era : found.first)
        lines.push_back({eraCandidateLine(m_eras[era]), int(era)});
    // 70 matches give 50 era lines and one line counting the other 20.
    if (found.total > found.first.size())
        lines.push_back({moreCandidatesLine(found.total - found.first.size())});
}

std::optional<std::size_t> TEraPicker::era(const TComboBox &combo) const
{
    return findEraByKey(m_eras, combo.Text());
}
