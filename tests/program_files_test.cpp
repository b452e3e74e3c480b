// The program's own files worked out from the executable's path and what the system says: the
// data folder beside it, the settings file of a portable copy or of an installed one by the XDG
// rules, and the settings read at the start.

#include <programfiles.h>
#include <ustring.h>

#include <gtest/gtest.h>

namespace {

std::string u8(std::u16string_view text)
{
    return toUtf8(text);
}

} // namespace

TEST(ProgramFiles, SettingsFileByWhereTheCopyIsAndTheXdgRules)
{
    const struct {
        const char *name;
        bool dataFolderWritable;
        TUserFolderValues user;
        std::u16string_view settingsFile;
        // What is read at the start while the user has no settings file of their own yet.
        std::u16string_view readFirst;
    } cases[] = {
        {"a portable copy with a data folder it may write", true, {u"/home/u", u"", u""},
            u"/opt/nenrin/data/setting.ini", u"/opt/nenrin/data/setting.ini"},
        {"a portable copy, XDG_CONFIG_HOME set", true, {u"/home/u", u"/x/cfg", u""},
            u"/opt/nenrin/data/setting.ini", u"/opt/nenrin/data/setting.ini"},
        {"an installed copy", false, {u"/home/u", u"", u""}, u"/home/u/.config/Nenrin/setting.ini",
            u"/opt/nenrin/data/setting.ini"},
        {"an installed copy, XDG_CONFIG_HOME absolute", false, {u"/home/u", u"/x//cfg/", u""},
            u"/x/cfg/Nenrin/setting.ini", u"/opt/nenrin/data/setting.ini"},
        {"an installed copy, XDG_CONFIG_HOME relative", false, {u"/home/u", u"cfg", u""},
            u"/home/u/.config/Nenrin/setting.ini", u"/opt/nenrin/data/setting.ini"},
        {"an installed copy, HOME relative: the account's home", false, {u"home", u"", u"/acct/"},
            u"/acct/.config/Nenrin/setting.ini", u"/opt/nenrin/data/setting.ini"},
        {"an installed copy and no home", false, {u"", u"", u""}, u"", u"/opt/nenrin/data/setting.ini"},
        {"an installed copy, no home but XDG_CONFIG_HOME", false, {u"", u"/x", u"relative"},
            u"/x/Nenrin/setting.ini", u"/opt/nenrin/data/setting.ini"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TProgramFiles files(u"/opt/nenrin/nenrin", {c.dataFolderWritable, c.user});
        EXPECT_EQ(u8(files.dataFile(u"JapCalData.dat")), "/opt/nenrin/data/JapCalData.dat");
        EXPECT_EQ(u8(files.settingsFile()), u8(c.settingsFile));
        EXPECT_EQ(u8(files.settingsToRead(files.settingsFile(), true)), u8(c.readFirst));
        // Once the user's own file is there, it is what is read.
        EXPECT_EQ(u8(files.settingsToRead(files.settingsFile(), false)), u8(c.settingsFile));
    }
}

TEST(ProgramFiles, OwnFilesAreTheExecutableTheDataFilesAndTheSettingsInUse)
{
    const TProgramFiles files(u"/usr/bin/nenrin", {false, {u"/home/u", u"", u""}});
    const struct {
        const char *name;
        std::u16string_view settingsFile;
        std::vector<std::string> paths;
    } cases[] = {
        {"the user's settings", u"/home/u/.config/Nenrin/setting.ini",
            {"/usr/bin/nenrin", "/usr/bin/data/JapCalData.dat", "/usr/bin/data/setting.ini",
                "/home/u/.config/Nenrin/setting.ini"}},
        {"no settings file", u"",
            {"/usr/bin/nenrin", "/usr/bin/data/JapCalData.dat", "/usr/bin/data/setting.ini"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        for (const auto &own : files.ownFiles(c.settingsFile))
            paths.push_back(u8(own.path));
        EXPECT_EQ(paths, c.paths);
    }
    EXPECT_EQ(u8(files.ownFiles(u"")[1].what), "年号のデータファイル");
}
