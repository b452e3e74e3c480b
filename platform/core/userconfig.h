#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the user's configuration folder is found from, as paths (see syspath.h), each empty when
// it is not set.
struct TUserFolderValues {
#ifdef _WIN32
    // %APPDATA%, and the roaming application data folder that the system knows for the user.
    std::u16string appData;
    std::u16string knownAppData;
#else
    // $HOME, $XDG_CONFIG_HOME, and the home folder that the user's account names.
    std::u16string home;
    std::u16string configHome;
    std::u16string accountHome;
#endif

    // The system's values (system.h). The system's own folder (the account's home, the known
    // application data folder) is asked only when the environment's is no absolute path.
    static TUserFolderValues fromSystem();
};

// The folder of a user's own settings for a program.
// On POSIX by the XDG rules: $XDG_CONFIG_HOME/<program> when XDG_CONFIG_HOME is an absolute path
// (a relative one is ignored), else <home>/.config/<program>. The home folder is $HOME when that
// is an absolute path, else the one that the user's account names.
// On Windows %APPDATA%\<program> when APPDATA is an absolute path (a drive's "C:\..." or a share's
// "\\server\..."), else the system's roaming application data folder's.
class TUserConfigFolder {
public:
    explicit TUserConfigFolder(
        std::u16string_view program, const TUserFolderValues &values = TUserFolderValues::fromSystem());

    // The folder, without a trailing slash or a doubled one (on Windows with backslashes alone);
    // empty when no home folder (on Windows no application data folder) is known.
    const std::u16string &path() const { return m_path; }

    // Makes the folder and those missing above it, each readable by the user alone. The user's
    // home folder (on Windows the application data folder) is never made, nor a folder at the
    // root. Nothing when the folder is there afterwards, else why not, in Japanese, naming the
    // folder.
    std::optional<std::u16string> make() const;

private:
    std::u16string m_path;
    // The folder of the user's own that the system provides, which the program never makes.
    std::u16string m_userFolder;
};
