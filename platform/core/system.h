#pragma once

#include "filereason.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program asks of the operating system besides reading and writing files
// (filereader.h, filewriter.h): one implementation for each system. Paths are as syspath.h holds
// them.

// The running executable's full path as the system gives it; empty when unknown.
std::u16string executablePath();

// The program's arguments after its name, as paths hold them (syspath.h): main's own on POSIX,
// the system's UTF-16 command line on Windows, whose main gets them in a code page that may not
// hold them.
std::vector<std::u16string> programArguments(int argc, char **argv);

// Whether two paths name the same file, links followed, whatever the names. Where neither file
// exists yet, whether they are the same name in the same folder.
bool sameFile(std::u16string_view a, std::u16string_view b);

// Whether the path is a folder (links followed) that this user may write in.
bool isWritableFolder(std::u16string_view path);

// Whether a name is taken, the name itself looked at (a link is there even when it leads nowhere).
enum class NameState {
    Taken,
    Free, // nothing of that name, or a part of the path before it that is not a folder
    Unknown, // the system could not tell (no permission to look, ...)
};
NameState nameState(std::u16string_view path);

// What a path names, links followed: whether it is a folder, or why it cannot be looked at.
struct TPathLookup {
    std::optional<TFileError> error;
    bool isFolder = false;
};
TPathLookup lookUpPath(std::u16string_view path);

// Makes one folder, readable by the user alone, in a folder that is there. Nothing when it is
// made or was there already, else why not.
std::optional<TFileError> makeFolder(std::u16string_view path);

// The values that the user's configuration folder is found from (userconfig.h), as paths, each
// empty when it is not set or not known: an environment variable; on Windows the user's roaming
// application data folder as the system knows it (FOLDERID_RoamingAppData), elsewhere the home
// folder that the user's account names.
std::u16string environmentPath(const char *name);
#ifdef _WIN32
std::u16string roamingAppDataFolder();
#else
std::u16string accountHome();
#endif

// Writes text to standard output (1) or standard error (2) when that is a console that takes
// wide characters (a Windows console), which bytes in any encoding would garble: whether it was
// written so, after what the C library still held for the stream. False elsewhere, and for a
// file or a pipe, where the caller writes bytes.
bool writeConsoleText(int stream, std::u16string_view text);

// Standard output (1) and standard error (2) as bytes, written at once: nothing is held back by
// the C library, so that a failure is known at the write that met it. A write ends with every
// byte written, with the reader gone (a pipe closed at its other end: nothing more is wanted
// there), or failed for a reason.
enum class TStreamEnd { Written, ReaderGone, Failed };
struct TStreamWrite {
    TStreamEnd end = TStreamEnd::Written;
    TFileError error; // why it did not write
};
TStreamWrite writeStandardStream(int stream, std::string_view bytes);

// Up to size bytes of standard input: how many were read (0 at its end), or why it cannot be
// read (a folder, a device that fails).
struct TStreamRead {
    std::size_t count = 0;
    std::optional<TFileError> error;
};
TStreamRead readStandardInput(char *buffer, std::size_t size);

// The current calendar year, and today's date, by the system clock in local time.
int systemYear();
struct TSystemDate {
    int year;
    int month;
    int day;
};
TSystemDate systemDate();

// The decimal separator of the user's locale.
std::u16string localeDecimalPoint();
