#pragma once

#include <datecalendar.h>
#include <erastart.h>

#include <string>
#include <string_view>
#include <vector>

// The command's files, read as the window reads them. Paths are the system's bytes; errors are
// raised as EDateError with the message that the window shows for the same fault (naming the
// file and the line).
namespace DataFiles {

// The running executable's full path, empty when unknown.
std::string executablePath();
// The data folder beside the executable; raises EDateError saying what to do when it is not
// there (a program copied alone).
std::string dataFolderBeside(std::string_view executable);
// The era table of an era data file.
std::vector<TEraInfo> readEras(std::string_view path);
// The start days of an era start file (code page 932), read a line at a time.
TEraStartTable readStarts(std::string_view path);

} // namespace DataFiles
