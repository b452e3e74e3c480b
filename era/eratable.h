#pragma once

#include "caldata.h"
#include "eraline.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Appends the fields of one line of the era data file to a list, in order.
using EraLineSplitter = std::function<void(std::vector<std::u16string> &fields, std::u16string_view line)>;

// Reads the era table from the era data file at path (at most TStringList::MaxFileSize bytes of
// code page 932). Each line in turn is split and read into a new entry at the table's end
// (readEraEntry) before the next line is looked at, so that memory grows with what has been read
// and no more. A line that fails raises its error; the entries before it, and what its own entry
// had set, stay in the table, and no entry is made for the lines after it. Running out of memory
// empties the table and raises EFOpenError naming the file and the line.
void loadEraTable(
    const std::u16string &path, TCalDataArray &table, const EraLineSplitter &split = appendEraFields);

// The same for the text of the file, already read; path names it in errors.
void readEraTable(std::u16string_view text, std::u16string_view path, TCalDataArray &table,
    const EraLineSplitter &split = appendEraFields);
