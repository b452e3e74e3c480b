/*
 * Makes and recognises the program's temporary file names. temporaryName puts ten characters from
 * a per-thread generator between the fixed prefix and suffix. isTemporaryName accepts exactly that
 * shape, so every name it makes passes the check.
 */
#include "temporaryname.h"

#include <random>

namespace {

constexpr std::u16string_view temporaryPrefix = u".nenrin-";
constexpr std::u16string_view temporarySuffix = u".tmp";
constexpr std::size_t temporaryRandomLength = 10;
constexpr std::u16string_view temporaryLetters = u"0123456789abcdefghijklmnopqrstuvwxyz";

} // namespace

std::u16string temporaryName()
{
    // Seeded once from the system's entropy: names need not be secret, only unlikely to meet.
    thread_local std::mt19937_64 random {std::random_device {}()};
    // Indices run from 0 to 35 inclusive, so each of the 36 characters is equally likely.
    std::uniform_int_distribution<std::size_t> letter(0, temporaryLetters.size() - 1);
    std::u16string name(temporaryPrefix);
    for (std::size_t i = 0; i < temporaryRandomLength; ++i)
        name += temporaryLetters[letter(random)];
    return name.append(temporarySuffix);
}

bool isTemporaryName(std::u16string_view name)
{
    // The length test comes first, so the random part read below always lies inside the name: 8 +
    // 10 + 4 = 22 characters.
    if (name.size() != temporaryPrefix.size() + temporaryRandomLength + temporarySuffix.size()
        || !name.starts_with(temporaryPrefix) || !name.ends_with(temporarySuffix))
        return false;
    // Only the middle ten characters are checked; the prefix and suffix were matched above. A name
    // like ".nenrin-ABCDEFGHIJ.tmp" fails here on its upper-case letters.
    for (const char16_t c : name.substr(temporaryPrefix.size(), temporaryRandomLength))
        if (temporaryLetters.find(c) == std::u16string_view::npos)
            return false;
    return true;
}
