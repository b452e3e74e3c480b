#pragma once

#include <caldata.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The era picker's searches over its items. Each item is folded once, when the search is
// built, and the items' texts are kept joined, so that a search is a few passes over one text
// however long the list grows.
class EraSearch {
public:
    EraSearch() = default;
    explicit EraSearch(const std::vector<std::u16string> &items);

    // The Enter search: the first item that contains text as written; when none does, the
    // first that matches it folded (the item or its folded form contains the folded text, or
    // its shortened form the shortened text); nothing when neither finds one. An empty text is
    // contained in no item.
    std::optional<std::size_t> find(std::u16string_view text) const;

    struct Matches {
        std::vector<std::size_t> first; // the first items that match, in item order
        std::size_t total = 0; // all that match
    };
    // The items that contain text as written or folded, at most limit of them listed.
    Matches matching(std::u16string_view text, std::size_t limit) const;

private:
    // Texts of items joined into one, each followed by a line break (which no item holds).
    class JoinedTexts {
    public:
        void reserve(std::size_t count, std::size_t length);
        void append(std::size_t item, std::u16string_view text);
        // Ends the appending: the counts move into their lasting form.
        void finish();
        std::size_t count() const { return m_starts.size(); }
        // Calls found(item) for each text, in order, that contains needle, until found returns
        // false.
        template <class Found> void forEachContaining(std::u16string_view needle, Found found) const;

    private:
        std::uint32_t countOf(char16_t unit) const;

        std::u16string m_text;
        std::vector<std::size_t> m_starts; // where each text begins
        std::vector<std::size_t> m_items; // the item of each text; none while text i is item i
        // How often each UTF-16 unit occurs in the text: a search looks for the rarest one of
        // its needle first. Only the units that occur are kept (a few hundred for the shipped
        // table), not a slot for every one.
        std::unordered_map<char16_t, std::uint32_t> m_counts;
        // While appending, a slot for every unit: a hash lookup for every character would cost
        // more than all the rest of the appending.
        std::vector<std::uint32_t> m_counting;
    };

    // Calls found(item) for the items that match text folded, in no particular order.
    template <class Found> void forEachFoldedMatch(std::u16string_view text, Found found) const;

    // Every item as written, and shortened (SearchFolder, kanafold.h).
    JoinedTexts m_written;
    JoinedTexts m_shortened;
    // The folded forms of the few items that folding changes (katakana, romaji, full-width
    // letters); the others are their own folded forms.
    JoinedTexts m_changed;
};

// A line of the picker's candidate list: the era key and the Western year of the era's first
// year, "昭和[しょうわ]  1926年".
std::u16string eraCandidateLine(const TCalData &era);
// The candidate list's last line when it shows only the first of its eras: how many more match.
std::u16string moreCandidatesLine(std::size_t count);
