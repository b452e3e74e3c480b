#pragma once

#include "caldata.h"

#include <stringlist.h>

#include <functional>

// Appends the fields of one line of the era data file to a text list, in order.
using EraLineSplitter = std::function<void(TStringList &fields, const QString &line)>;

// Appends the fields of one line as splitEraLine finds them.
void appendEraFields(TStringList &fields, const QString &line);

// Reads the era table from the lines of the era data file at path: the table is first given
// one entry per line, then each line in turn is split and read into its entry (readEraEntry).
// A line that fails raises its error; the entries before it, and what it had set of its own,
// stay in the table.
void readEraTable(const TStringList &lines, const QString &path, TCalDataArray &table,
    const EraLineSplitter &split = appendEraFields);
