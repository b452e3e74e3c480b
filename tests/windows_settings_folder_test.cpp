// The user's settings folder on Windows, on the real system: %APPDATA%\<program>, or the system's
// roaming application data folder when APPDATA is no absolute path, and the folder made only
// where the program may make it.

#include <syspath.h>
#include <system.h>
#include <userconfig.h>
#include <ustring.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

std::u16string u16(const fs::path &path)
{
    const std::wstring name = path.wstring();
    return std::u16string(name.begin(), name.end());
}

std::wstring w(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

// APPDATA as the case sets it (unset for nothing), put back as it was afterwards.
class AppData {
public:
    explicit AppData(const std::optional<std::u16string> &value)
        : m_saved(environmentPath("APPDATA"))
    {
        SetEnvironmentVariableW(L"APPDATA", value ? w(*value).c_str() : nullptr);
    }
    ~AppData() { SetEnvironmentVariableW(L"APPDATA", m_saved.empty() ? nullptr : w(m_saved).c_str()); }

private:
    std::u16string m_saved;
};

// A drive letter that names no drive here, such as a removed stick's.
std::u16string missingDrive()
{
    const DWORD drives = GetLogicalDrives();
    for (int letter = 'Z'; letter > 'D'; --letter)
        if (!(drives & (1u << (letter - 'A'))))
            return std::u16string(1, char16_t(letter)) + u":\\";
    return {};
}

} // namespace

TEST(WindowsSettingsFolder, AppDataOrTheSystemsFolderWhenItIsNoAbsolutePath)
{
    const std::u16string known = roamingAppDataFolder();
    ASSERT_FALSE(known.empty());
    const std::optional<std::u16string> unset;
    const struct {
        const char *name;
        std::optional<std::u16string> appData;
        // Whether the folder is the system's rather than APPDATA's.
        bool systems;
    } cases[] = {
        {"APPDATA absolute", u"D:\\Profiles\\u\\Roaming", false},
        {"APPDATA on a share", u"\\\\server\\u", false},
        {"APPDATA unset", unset, true},
        {"APPDATA empty", u"", true},
        {"APPDATA relative", u"Roaming", true},
        {"APPDATA relative to a drive's current folder", u"D:Roaming", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AppData appData(c.appData);
        const TUserFolderValues values = TUserFolderValues::fromSystem();
        EXPECT_EQ(toUtf8(values.appData), toUtf8(c.appData.value_or(u"")));
        // The system is asked only when it is needed.
        EXPECT_EQ(toUtf8(values.knownAppData), c.systems ? toUtf8(known) : "");
        EXPECT_EQ(toUtf8(TUserConfigFolder(u"Nenrin").path()),
            toUtf8(joinPath(c.systems ? known : *c.appData, u"Nenrin")));
    }
}

TEST(WindowsSettingsFolder, MadeInTheApplicationDataFolderButNeverItNorAtARoot)
{
    const fs::path base
        = fs::temp_directory_path() / fs::path(L"年輪-settings-" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(base);
    fs::create_directories(base / L"Roaming");
    std::ofstream(base / L"file") << "x";
    const std::u16string folder = u16(base);
    const std::u16string program = u"nenrin-test-" + pathFromBytes(std::to_string(GetCurrentProcessId()));
    const std::u16string noDrive = missingDrive();
    ASSERT_FALSE(noDrive.empty());
    const struct {
        const char *name;
        std::u16string appData;
        std::u16string problem; // empty: made
    } cases[] = {
        {"an application data folder that is there", folder + u"\\Roaming", u""},
        {"the same with slashes", folder + u"/Roaming/", u""},
        {"an application data folder that is not there", folder + u"\\Missing",
            u"アプリケーションデータのフォルダー " + folder + u"\\Missing がありません"},
        {"a file in the way", folder + u"\\file", folder + u"\\file はフォルダーではありません"},
        {"a drive's root", u"C:\\", u"フォルダー C:\\" + program + u" がありません"},
        {"a drive that is not there", noDrive + u"Roaming", u"フォルダー " + noDrive + u" がありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TUserConfigFolder settings(program, {c.appData, u""});
        EXPECT_EQ(toUtf8(settings.make().value_or(u"")), toUtf8(c.problem));
        EXPECT_EQ(lookUpPath(settings.path()).isFolder, c.problem.empty()) << toUtf8(settings.path());
        // Made again, it is there already.
        if (c.problem.empty()) {
            EXPECT_FALSE(settings.make());
        }
        fs::remove(fs::path(w(settings.path())));
    }
    EXPECT_FALSE(fs::exists(base / L"Missing"));
    fs::remove_all(base);

    const TUserConfigFolder unknown(program, {u"Roaming", u""});
    EXPECT_EQ(toUtf8(unknown.make().value_or(u"")),
        "アプリケーションデータのフォルダーがわかりません (環境変数 APPDATA "
        "が絶対パスではなく、システムの情報にもありません)");
}
