// The program's own files worked out from the executable's path and what the system says: the
// data folder beside it, the settings file of a portable copy or of an installed one (by the XDG
// rules on POSIX, under %APPDATA% on Windows), and the settings read at the start.

#include <programfiles.h>
#include <ustring.h>

#include <gtest/gtest.h>

namespace {

// Comparisons go through UTF-8 std::string, so that a failing EXPECT_EQ prints both sides as text.
std::string u8(std::u16string_view text)
{
    return toUtf8(text);
}

} // namespace

#ifndef _WIN32
// The executable is always /opt/nenrin/nenrin, and its data folder is /opt/nenrin/data. A writable
// data folder makes a portable copy, which keeps its settings there whatever XDG_CONFIG_HOME says.
// Otherwise the settings go under an absolute XDG_CONFIG_HOME, with doubled and trailing slashes
// collapsed ("/x//cfg/" gives /x/cfg/Nenrin). Failing that, they go under HOME/.config, or under
// the account's home when HOME is relative ("/acct/" gives /acct/.config). A relative
// XDG_CONFIG_HOME is passed over, and nothing absolute at all leaves the settings file empty.
TEST(ProgramFiles, SettingsFileByWhereTheCopyIsAndTheXdgRules)
{
    const struct {
        const char *name;
        bool dataFolderWritable;
        // The values in order are HOME, XDG_CONFIG_HOME and the account's home, as the cases use
        // them.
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
        // The second argument pairs whether the data folder may be written with the user folder
        // values, so each case varies only these.
        const TProgramFiles files(u"/opt/nenrin/nenrin", {c.dataFolderWritable, c.user});
        // Data files hang off the executable's folder alone, the same in every case.
        EXPECT_EQ(u8(files.dataFile(u"JapCalData.dat")), "/opt/nenrin/data/JapCalData.dat");
        EXPECT_EQ(u8(files.settingsFile()), u8(c.settingsFile));
        // With true, meaning the user's file is not there yet, the shipped data/setting.ini is
        // read in every case, even when no settings file could be worked out.
        EXPECT_EQ(u8(files.settingsToRead(files.settingsFile(), true)), u8(c.readFirst));
        // Once the user's own file is there, it is what is read.
        EXPECT_EQ(u8(files.settingsToRead(files.settingsFile(), false)), u8(c.settingsFile));
    }
}

// ownFiles gives the executable, the era data file and the shipped settings, in that order. It
// adds the given settings file last, and only when that file is not empty.
TEST(ProgramFiles, OwnFilesAreTheExecutableTheDataFilesAndTheSettingsInUse)
{
    // One object serves both cases, because the settings file comes from the argument to ownFiles
    // rather than from the object.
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
        // Comparing vectors checks the order of the entries as well as the paths.
        EXPECT_EQ(paths, c.paths);
    }
    // Index 1 is the era data file, and its what field holds the Japanese description shown for
    // it.
    EXPECT_EQ(u8(files.ownFiles(u"")[1].what), "年号のデータファイル");
}

// The message names the data folder beside the executable and repeats the executable's own file
// name. For example, /home/u/bin/nenrin-conv gives /home/u/bin/data, with nenrin-conv in both
// places.
TEST(ProgramFiles, AMissingDataFolderIsNamedWithTheProgramToStart)
{
    const struct {
        std::u16string_view executable;
        std::string text;
    } cases[] = {
        {u"/opt/nenrin/nenrin",
            "年号のデータ フォルダー /opt/nenrin/data を読めません: data "
            "フォルダーがありません。インストールした"
            "フォルダーの nenrin を起動するか、nenrin を data フォルダーと一緒にコピーしてください。"},
        {u"/home/u/bin/nenrin-conv",
            "年号のデータ フォルダー /home/u/bin/data を読めません: data "
            "フォルダーがありません。インストールした"
            "フォルダーの nenrin-conv を起動するか、nenrin-conv を data "
            "フォルダーと一緒にコピーしてください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.executable));
        // The text is static and needs only the executable's path, with no TProgramFiles object.
        EXPECT_EQ(u8(TProgramFiles::missingDataFolderText(c.executable)), c.text);
    }
}
#endif

#ifdef _WIN32
// A writable data folder keeps the settings beside the executable, even at a drive's root. An
// installed copy uses APPDATA once separators are turned to backslashes and doubled or trailing
// ones are dropped. The drive letter's case, a root's single backslash and a share's leading pair
// are kept. A relative APPDATA, whether drive-relative, rooted without a drive or a lone drive
// letter, falls back to the system's folder with its trailing backslash trimmed. If neither value
// is absolute, the settings file is empty.
TEST(ProgramFiles, SettingsFileByWhereTheCopyIsAndAppData)
{
    const std::u16string_view roaming = u"C:\\Users\\u\\AppData\\Roaming";
    const std::u16string_view inRoaming = u"C:\\Users\\u\\AppData\\Roaming\\Nenrin\\setting.ini";
    const std::u16string_view installed = u"C:\\Program Files\\Nenrin\\nenrin.exe";
    // Every installed case reads this shipped file first.
    const std::u16string_view shipped = u"C:\\Program Files\\Nenrin\\data\\setting.ini";
    const struct {
        const char *name;
        std::u16string_view executable;
        bool dataFolderWritable;
        // The two values are APPDATA and the folder the system reports, in that order.
        TUserFolderValues user;
        std::u16string_view settingsFile;
        // What is read at the start while the user has no settings file of their own yet.
        std::u16string_view readFirst;
    } cases[] = {
        {"a portable copy with a data folder it may write", u"D:\\tools\\nenrin\\nenrin.exe", true,
            {std::u16string(roaming), u""}, u"D:\\tools\\nenrin\\data\\setting.ini",
            u"D:\\tools\\nenrin\\data\\setting.ini"},
        {"a portable copy at a drive's root", u"E:\\nenrin.exe", true, {std::u16string(roaming), u""},
            u"E:\\data\\setting.ini", u"E:\\data\\setting.ini"},
        {"a portable copy and no application data folder", u"D:\\nenrin\\nenrin.exe", true, {u"", u""},
            u"D:\\nenrin\\data\\setting.ini", u"D:\\nenrin\\data\\setting.ini"},
        {"an installed copy", installed, false, {std::u16string(roaming), u""}, inRoaming, shipped},
        {"APPDATA with slashes, doubled and trailing", installed, false,
            {u"C:/Users//u/AppData/Roaming/", u""}, inRoaming, shipped},
        {"APPDATA with doubled and trailing backslashes", installed, false,
            {u"C:\\Users\\\\u\\AppData\\Roaming\\\\", u""}, inRoaming, shipped},
        {"APPDATA on a lower-case drive", installed, false, {u"c:\\AppData", u""},
            u"c:\\AppData\\Nenrin\\setting.ini", shipped},
        {"APPDATA at a drive's root", installed, false, {u"E:\\", u""}, u"E:\\Nenrin\\setting.ini", shipped},
        {"APPDATA on a share", installed, false, {u"\\\\server\\profiles\\u\\Roaming", u""},
            u"\\\\server\\profiles\\u\\Roaming\\Nenrin\\setting.ini", shipped},
        {"APPDATA unset: the system's folder", installed, false, {u"", std::u16string(roaming)}, inRoaming,
            shipped},
        {"APPDATA relative", installed, false, {u"AppData\\Roaming", std::u16string(roaming)}, inRoaming,
            shipped},
        {"APPDATA on a drive but relative to its current folder", installed, false,
            {u"C:AppData", std::u16string(roaming)}, inRoaming, shipped},
        {"APPDATA at the current drive's root", installed, false,
            {u"\\Users\\u\\AppData", std::u16string(roaming)}, inRoaming, shipped},
        {"APPDATA a lone drive letter", installed, false, {u"C:", std::u16string(roaming)}, inRoaming,
            shipped},
        {"the system's folder with a slash at the end", installed, false,
            {u"", u"C:\\Users\\u\\AppData\\Roaming\\"}, inRoaming, shipped},
        {"APPDATA relative and no folder known", installed, false, {u"Roaming", u""}, u"", shipped},
        {"no folder known at all", installed, false, {u"", u"relative"}, u"", shipped},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TProgramFiles files(c.executable, {c.dataFolderWritable, c.user});
        EXPECT_EQ(u8(files.settingsFile()), u8(c.settingsFile));
        EXPECT_EQ(u8(files.settingsToRead(files.settingsFile(), true)), u8(c.readFirst));
        // Once the user's own file is there, it is what is read.
        EXPECT_EQ(u8(files.settingsToRead(files.settingsFile(), false)), u8(c.settingsFile));
    }
}

TEST(ProgramFiles, DataFilesAndOwnFilesOfAWindowsCopy)
{
    // The data folder is the executable's folder plus \data, with spaces in the path kept as they
    // are.
    const TProgramFiles files(u"C:\\Program Files\\Nenrin\\nenrin.exe", {false, {u"C:\\Roaming", u""}});
    // dataFile takes any file name, not only the ones that ownFiles lists.
    EXPECT_EQ(u8(files.dataFile(u"JapCalStart.dat")), "C:\\Program Files\\Nenrin\\data\\JapCalStart.dat");
    std::vector<std::string> paths;
    // The settings file in use comes from the object itself, so it is the APPDATA one under
    // C:\Roaming.
    for (const auto &own : files.ownFiles(files.settingsFile()))
        paths.push_back(u8(own.path));
    EXPECT_EQ(paths,
        (std::vector<std::string> {"C:\\Program Files\\Nenrin\\nenrin.exe",
            "C:\\Program Files\\Nenrin\\data\\JapCalData.dat", "C:\\Program Files\\Nenrin\\data\\setting.ini",
            "C:\\Roaming\\Nenrin\\setting.ini"}));
}

// On Windows the advice is to unpack the zip and then start the executable, named with its .exe. A
// copy at a drive's root gives E:\data.
TEST(ProgramFiles, AMissingDataFolderSaysToUnpackTheZipFirst)
{
    const struct {
        std::u16string_view executable;
        std::string text;
    } cases[] = {
        {u"C:\\Users\\u\\Downloads\\nenrin\\nenrin.exe",
            "年号のデータ フォルダー C:\\Users\\u\\Downloads\\nenrin\\data を読めません: "
            "data フォルダーがありません。zip を展開してから nenrin.exe を起動してください。"},
        {u"E:\\nenrin-conv.exe",
            "年号のデータ フォルダー E:\\data を読めません: "
            "data フォルダーがありません。zip を展開してから nenrin-conv.exe を起動してください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.executable));
        EXPECT_EQ(u8(TProgramFiles::missingDataFolderText(c.executable)), c.text);
    }
}
#endif
