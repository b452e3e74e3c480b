/*
 * Answers Unicode character questions from generated tables and builds the composed normal form of
 * UTF-16 text. Each entry holds a code point's combining class in its low 8 bits and its flags
 * above them. composedForm decodes surrogates, decomposes each code point, sorts each run of marks
 * by class, then composes each point with the last starter it is not blocked from. Hangul
 * syllables use arithmetic instead of tables.
 */
#include "characters.h"

#include "character_table.inc"

#include "ustring.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Characters {

namespace {

using namespace CharacterTable;

// Must match the flags of codegen/character_tablegen.cpp.
enum Flag : unsigned {
    Mark = 1,
    Invisible = 2,
};

unsigned entryOf(char32_t c)
{
    // Code points past the table's pages read as invisible, with class 0.
    return c >> 8 < pageCount ? pages[pageOf[c >> 8]][c & 0xFF] : Invisible << 8;
}

// Hangul syllables, decomposed and composed by arithmetic (Unicode's chapter 3.12).
constexpr char32_t syllableBase = 0xAC00, leadingBase = 0x1100, vowelBase = 0x1161, trailingBase = 0x11A7;
constexpr char32_t vowelCount = 21, trailingCount = 28, syllableCount = 11172;

void appendDecomposed(std::vector<char32_t> &points, char32_t c)
{
    if (c >= syllableBase && c < syllableBase + syllableCount) {
        const char32_t index = c - syllableBase;
        // Example: U+AC01 has index 1, giving the leading U+1100, the vowel U+1161 and, since 1 %
        // 28 is 1, the trailing U+11A8.
        points.push_back(leadingBase + index / (vowelCount * trailingCount));
        points.push_back(vowelBase + index % (vowelCount * trailingCount) / trailingCount);
        if (index % trailingCount != 0)
            points.push_back(trailingBase + index % trailingCount);
        return;
    }
    const auto found = std::lower_bound(std::begin(decomposed), std::end(decomposed), c);
    if (found == std::end(decomposed) || *found != c) {
        points.push_back(c);
        return;
    }
    const auto i = std::size_t(found - std::begin(decomposed));
    // decompositionStart has one entry more than decomposed: entry i's sequence is the pool from
    // start[i] up to start[i + 1], appended without being decomposed again.
    points.insert(points.end(), decompositionPool + decompositionStart[i],
        decompositionPool + decompositionStart[i + 1]);
}

// The composite of two, or 0 when they do not compose.
char32_t compositeOf(char32_t first, char32_t second)
{
    // 19 is the count of leading consonants: U+1100 with U+1161 gives U+AC00 + (0 * 21 + 0) * 28 =
    // U+AC00.
    if (first >= leadingBase && first < leadingBase + 19 && second >= vowelBase
        && second < vowelBase + vowelCount)
        return syllableBase + ((first - leadingBase) * vowelCount + second - vowelBase) * trailingCount;
    // Only a syllable without a trailing consonant takes one, and trailingBase itself is no
    // consonant: U+AC00 with U+11A8 gives U+AC01.
    if (first >= syllableBase && first < syllableBase + syllableCount
        && (first - syllableBase) % trailingCount == 0 && second > trailingBase
        && second < trailingBase + trailingCount)
        return first + (second - trailingBase);
    // The table must be sorted by its first code point, then by its second, for this search.
    const auto found = std::lower_bound(std::begin(compositions), std::end(compositions),
        std::pair(first, second), [](const char32_t(&entry)[3], std::pair<char32_t, char32_t> key) {
            return entry[0] < key.first || (entry[0] == key.first && entry[1] < key.second);
        });
    if (found == std::end(compositions) || (*found)[0] != first || (*found)[1] != second)
        return 0;
    return (*found)[2];
}

} // namespace

unsigned combiningClass(char32_t c)
{
    return entryOf(c) & 0xFF;
}

bool isMark(char32_t c)
{
    return (entryOf(c) >> 8 & Mark) != 0;
}

bool isInvisible(char32_t c)
{
    return (entryOf(c) >> 8 & Invisible) != 0;
}

char32_t caseFolded(char32_t c)
{
    // The table must be sorted by its first column; code points not in it map to themselves.
    const auto found = std::lower_bound(std::begin(caseFolds), std::end(caseFolds), c,
        [](const char32_t(&entry)[2], char32_t key) { return entry[0] < key; });
    return found != std::end(caseFolds) && (*found)[0] == c ? (*found)[1] : c;
}

std::u16string composedForm(std::u16string_view text)
{
    // Decomposed fully, marks put in their canonical order, then composed.
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A lone surrogate is kept as its own code point.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        appendDecomposed(points, c);
    }
    for (std::size_t start = 0; start < points.size();) {
        std::size_t end = start;
        while (end < points.size() && combiningClass(points[end]) != 0)
            ++end;
        std::stable_sort(points.begin() + std::ptrdiff_t(start), points.begin() + std::ptrdiff_t(end),
            [](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
        // A starter makes a run of length zero, so the loop steps past it by one.
        start = end == start ? start + 1 : end;
    }
    std::vector<char32_t> composed;
    composed.reserve(points.size());
    std::size_t starter = 0;
    // haveStarter stays false until the first class-0 point, so marks at the start of the text
    // never compose.
    bool haveStarter = false;
    unsigned lastClass = 0;
    for (const char32_t c : points) {
        const unsigned cls = combiningClass(c);
        // Composes with the last starter unless a mark between them has the same class or a
        // starter stands between them.
        const bool blocked = composed.size() > starter + 1 && (lastClass == 0 || lastClass >= cls);
        if (haveStarter && !blocked) {
            if (const char32_t both = compositeOf(composed[starter], c)) {
                composed[starter] = both;
                // A composed point is not added and lastClass is kept, so a later mark is checked
                // against the last mark actually kept.
                continue;
            }
        }
        if (cls == 0) {
            starter = composed.size();
            haveStarter = true;
        }
        lastClass = cls;
        composed.push_back(c);
    }
    std::u16string result;
    result.reserve(text.size());
    for (const char32_t c : composed)
        appendCodePoint(result, c);
    return result;
}

} // namespace Characters
