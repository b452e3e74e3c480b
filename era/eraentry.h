#pragma once

#include "caldata.h"

#include <string>
#include <string_view>
#include <vector>

// Where a line of the era data file stands, for error messages. It views the caller's texts.
struct EraLineSource {
    std::u16string_view path;
    int lineNumber; // from 1
    std::u16string_view text;
};

// Sets the entry from the fields of one line: Year from field 0 (a strict integer), Wagou from
// field 1, WagouYomi from field 2, each set before the next field is read. A line that fails
// raises EConvertError or EListError naming the file, the line and its text, and leaves the
// entry with what was set before.
void readEraEntry(const std::vector<std::u16string> &fields, TCalData &entry, const EraLineSource &source);

// The era key by which the era picker names an era: its name, then its reading in brackets.
std::u16string eraKey(const TCalData &era);
// The keys of every era of the table, in its order.
std::vector<std::u16string> eraKeys(const TCalDataArray &table);
// Whether text is the era's key, without building the key.
bool isEraKey(const TCalData &era, std::u16string_view text);
