#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the user's configuration folder is found from, as paths (see syspath.h), each empty when
// it is not set: $HOME, $XDG_CONFIG_HOME, and the home folder that the user's account names.
struct TUserFolderValues {
    std::u16string home;
    std::u16string configHome;
    std::u16string accountHome;

    // The system's values (system.h). The account is asked only when $HOME is no absolute path.
    static TUserFolderValues fromSystem();
};

// The folder of a user's own settings for a program, by the XDG rules: $XDG_CONFIG_HOME/<program>
// when XDG_CONFIG_HOME is an absolute path (a relative one is ignored), else
// <home>/.config/<program>. The home folder is $HOME when that is an absolute path, else the one
// that the user's account names.
class TUserConfigFolder {
public:
    explicit TUserConfigFolder(
        std::u16string_view program, const TUserFolderValues &values = TUserFolderValues::fromSystem());

    // The folder, without a trailing slash or a doubled one; empty when no home folder is known.
    const std::u16string &path() const { return m_path; }

    // Makes the folder and those missing above it, each readable by the user alone. A home
    // folder is never made, nor a folder at the root. Nothing when the folder is there
    // afterwards, else why not, in Japanese, naming the folder.
    std::optional<std::u16string> make() const;

private:
    std::u16string m_path;
    std::u16string m_home;
};
