#pragma once

#include <string>
#include <vector>

// One era: the Western year of its first year (元年), its name and the reading of its name.
// Years before Christ are negative, as the era data file writes them.
struct TCalData {
    int Year = 0;
    std::u16string Wagou;
    std::u16string WagouYomi;
};

// The era table, in file order.
using TCalDataArray = std::vector<TCalData>;
