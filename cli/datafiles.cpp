/*
 * Reads the command's data files through the core's path and file functions, rethrowing each core
 * Exception as an EDateError with the same message so callers catch one type. Paths come in and go
 * out as system bytes and become UTF-16 only for the core calls.
 */
#include "datafiles.h"

#include <dateerror.h>
#include <eratable.h>
#include <exceptions.h>
#include <programfiles.h>
#include <stringlist.h>
#include <syspath.h>
#include <system.h>

namespace {

[[noreturn]] void raise(const Exception &error)
{
    throw EDateError(error.Message());
}

} // namespace

namespace DataFiles {

std::string executablePath()
{
    return pathToBytes(::executablePath());
}

std::string dataFolderBeside(std::string_view executable)
{
    const std::u16string program = pathFromBytes(executable);
    try {
        TProgramFiles::requireDataFolder(program);
    } catch (const Exception &error) {
        raise(error);
    }
    return pathToBytes(TProgramFiles::dataFolder(program));
}

std::vector<TEraInfo> readEras(std::string_view path)
{
    TCalDataArray table;
    try {
        loadEraTable(pathFromBytes(path), table);
    } catch (const Exception &error) {
        raise(error);
    }
    std::vector<TEraInfo> eras;
    eras.reserve(table.size());
    // Names are moved out of the loaded table, which is dropped on return; only the year is
    // copied.
    for (TCalData &era : table)
        eras.push_back({std::move(era.Wagou), std::move(era.WagouYomi), era.Year});
    return eras;
}

TEraStartTable readStarts(std::string_view path)
{
    const std::u16string file = pathFromBytes(path);
    std::u16string text;
    try {
        text = readTextFile(file);
    } catch (const Exception &error) {
        raise(error);
    }
    TTextLines lines(text);
    // The core pulls the start file one line at a time through the lambda, and the shown path lets
    // its messages name the file.
    return readEraStarts([&] { return lines.next(); }, displayPath(file));
}

} // namespace DataFiles
