#pragma once

#include "userconfig.h"

#include <string>
#include <string_view>
#include <vector>

// The program's own files: the data folder beside the executable, which holds the era data file
// and, in a portable copy, the settings file; for a system-wide install the settings file in the
// user's configuration folder. The executable's path is given, so that any copy's files can be
// worked out.
class TProgramFiles {
public:
    // What the files depend on besides the executable's path, as the system says (system.h).
    struct Situation {
        bool dataFolderWritable = false;
        TUserFolderValues user;
    };
    static Situation situationOf(std::u16string_view executable);

    TProgramFiles(std::u16string_view executable, const Situation &situation);
    explicit TProgramFiles(std::u16string_view executable);

    // A file in the data folder beside the executable.
    std::u16string dataFile(std::u16string_view fileName) const;

    // The data folder beside an executable.
    static std::u16string dataFolder(std::u16string_view executable);
    // What the user is told when that folder is not there (a program started from inside its zip
    // without unpacking it, an executable copied alone), which the missing era data file would
    // not say: the folder, and how to start the program so that it has one.
    static std::u16string missingDataFolderText(std::u16string_view executable);
    // Raises EFOpenError with that text when nothing has the data folder's name.
    static void requireDataFolder(std::u16string_view executable);

    // The settings file: in the data folder beside the program, where that can be written (a
    // portable copy); otherwise (a system-wide install) in the user's own configuration folder
    // (userconfig.h: ~/.config/Nenrin, on Windows %APPDATA%\Nenrin), which is made only when the
    // settings are saved. Empty when no such folder is known (no home folder, no application
    // data folder).
    const std::u16string &settingsFile() const { return m_settingsFile; }

    // The settings to read at the start for the settings file settingsFile: that file, or the
    // one shipped in the data folder until the user has one of their own (ownMissing: nothing
    // has the name settingsFile).
    std::u16string settingsToRead(std::u16string_view settingsFile, bool ownMissing) const;
    // The same, asking the system whether the user's file is there.
    std::u16string settingsToRead(std::u16string_view settingsFile) const;

    // Makes the user's configuration folder for the settings file; nothing for the one in the
    // data folder. Raises EFCreateError naming the settings file when it cannot be made.
    void makeSettingsFolder(std::u16string_view settingsFile) const;
    // Why the user has no configuration folder, in Japanese; empty when it is there or made.
    std::u16string settingsFolderProblem() const;

    // The files that the program itself uses, which an export must not replace: the executable,
    // the data folder's files, and the settings file in use (none when empty).
    struct OwnFile {
        std::u16string path;
        std::u16string what;
    };
    std::vector<OwnFile> ownFiles(std::u16string_view settingsFile) const;

private:
    std::u16string m_executable;
    TUserConfigFolder m_configFolder;
    std::u16string m_settingsFile;
};
