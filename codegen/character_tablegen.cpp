// Writes the character tables of platform/core/characters.cpp from Qt's character data, which
// the program used before: for every code point its canonical combining class and whether a
// message names it by its code point or it is a mark; the full canonical decompositions; and
// the canonical compositions that NFC makes (no excluded ones, no singletons); the simple case
// folding of names compared without regard to case. Hangul syllables
// are left to the code, which decomposes and composes them by arithmetic.
// Usage: character_tablegen OUTPUT.inc

#include <QChar>
#include <QList>
#include <QString>

#include "tablewriter.h"
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Must match the flags of platform/core/characters.cpp.
enum Flag : unsigned {
    Mark = 1, // a combining mark (Mn, Mc, Me)
    Invisible = 2, // shows as nothing or only on its neighbours
};

constexpr char32_t lastCodePoint = 0x10FFFF;

bool isHangulSyllable(char32_t c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}

bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

QString textOf(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

std::vector<char32_t> codePointsOf(const QString &text)
{
    std::vector<char32_t> points;
    for (const char32_t c : text.toUcs4())
        points.push_back(c);
    return points;
}

[[noreturn]] void fail(const std::string &what)
{
    failGenerator("character_tablegen", what);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: character_tablegen OUTPUT.inc");

    // Two levels: pages of 256 code points, equal pages stored once.
    constexpr unsigned pageCount = (lastCodePoint + 1) >> 8;
    std::map<std::vector<unsigned>, unsigned> pageIndex;
    std::vector<unsigned> pageOf, pages;
    std::vector<unsigned> decomposed, decompositionStart, pool;
    std::vector<unsigned> compositionFirst, compositionSecond, composite;
    std::vector<unsigned> folds;
    for (unsigned page = 0; page < pageCount; ++page) {
        std::vector<unsigned> entries(256);
        for (unsigned low = 0; low < 256; ++low) {
            const char32_t c = page << 8 | low;
            const unsigned flags
                = (QChar::isMark(c) ? unsigned(Mark) : 0u) | (isInvisible(c) ? unsigned(Invisible) : 0u);
            entries[low] = QChar::combiningClass(c) | flags << 8;
            const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
            if (!surrogate && QChar::toCaseFolded(c) != c) {
                folds.push_back(c);
                folds.push_back(QChar::toCaseFolded(c));
            }
            if (surrogate || isHangulSyllable(c))
                continue;
            const QString text = textOf(c);
            const QString nfd = text.normalized(QString::NormalizationForm_D);
            if (nfd != text) {
                decomposed.push_back(c);
                decompositionStart.push_back(unsigned(pool.size()));
                for (const char32_t part : codePointsOf(nfd))
                    pool.push_back(part);
            }
            // A primary composite: what NFC makes of its own canonical decomposition of two.
            if (QChar::decompositionTag(c) == QChar::Canonical
                && text.normalized(QString::NormalizationForm_C) == text) {
                const std::vector<char32_t> parts = codePointsOf(QChar::decomposition(c));
                if (parts.size() == 2) {
                    compositionFirst.push_back(parts[0]);
                    compositionSecond.push_back(parts[1]);
                    composite.push_back(c);
                }
            }
        }
        const auto [at, added] = pageIndex.emplace(entries, unsigned(pageIndex.size()));
        if (added)
            pages.insert(pages.end(), entries.begin(), entries.end());
        pageOf.push_back(at->second);
    }
    decompositionStart.push_back(unsigned(pool.size()));
    // Sorted by the pair, for a binary search.
    std::map<std::pair<unsigned, unsigned>, unsigned> compositions;
    for (std::size_t i = 0; i < composite.size(); ++i)
        compositions[{compositionFirst[i], compositionSecond[i]}] = composite[i];
    std::vector<unsigned> pairs;
    for (const auto &[key, value] : compositions) {
        pairs.push_back(key.first);
        pairs.push_back(key.second);
        pairs.push_back(value);
    }

    std::ofstream out(argv[1]);
    out << "// Written by codegen/character_tablegen from the character data of Qt " << qVersion()
        << "; do not edit.\n"
        << "namespace CharacterTable {\n\n"
        << "constexpr unsigned pageCount = " << hex(pageCount, 4) << ";\n"
        << "constexpr unsigned short pageOf[pageCount] = {" << values(pageOf, 4) << "};\n"
        << "// Per code point: the canonical combining class, and the flags above it.\n"
        << "constexpr unsigned short pages[" << pageIndex.size() << "][256] = {" << rows(pages, 256, 4)
        << "};\n"
        << "constexpr char32_t decomposed[] = {" << values(decomposed, 5) << "};\n"
        << "// Where the decomposition of decomposed[i] begins in decompositionPool; one more at the end.\n"
        << "constexpr unsigned short decompositionStart[] = {" << values(decompositionStart, 4) << "};\n"
        << "constexpr char32_t decompositionPool[] = {" << values(pool, 5) << "};\n"
        << "// Triples of first, second and their composite, sorted by the pair.\n"
        << "constexpr char32_t compositions[][3] = {" << rows(pairs, 3, 5) << "};\n"
        << "// Pairs of a code point and its simple case folding, where that differs, in order.\n"
        << "constexpr char32_t caseFolds[][2] = {" << rows(folds, 2, 5) << "};\n\n"
        << "} // namespace CharacterTable\n";
    if (!out)
        fail(std::string("cannot write ") + argv[1]);
    return 0;
}
