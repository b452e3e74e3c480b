#include "userconfig.h"

#include "filereason.h"
#include "syspath.h"
#include "system.h"
#include "ustring.h"

#include <vector>

namespace {

#ifdef _WIN32
bool isSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

bool isDriveLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A path that names one folder whatever the current drive and folder: "C:\..." or
// "\\server\...". "C:x" (the drive's current folder) and "\x" (the current drive) do not.
bool isAbsolute(std::u16string_view path)
{
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == u':' && isSeparator(path[2]))
        return true;
    return path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]);
}

// Backslashes alone, none doubled (but the two of a share's name) and none trailing (but a
// drive's root's).
std::u16string cleanPath(std::u16string_view path)
{
    std::u16string clean;
    for (const char16_t c : path) {
        if (!isSeparator(c))
            clean += c;
        else if (clean.size() < 2 || clean.back() != u'\\')
            clean += u'\\';
    }
    if (clean.size() > 3 && clean.back() == u'\\')
        clean.pop_back();
    return clean;
}

std::u16string missingUserFolderText(std::u16string_view folder)
{
    return formatText(u"アプリケーションデータのフォルダー %1 がありません", {displayPath(folder)});
}

constexpr std::u16string_view noUserFolderText
    = u"アプリケーションデータのフォルダーがわかりません (環境変数 APPDATA "
      u"が絶対パスではなく、システムの情報にもありません)";
#else
bool isAbsolute(std::u16string_view path)
{
    return !path.empty() && path.front() == u'/';
}

// The path without doubled slashes and without a trailing one.
std::u16string cleanPath(std::u16string_view path)
{
    std::u16string clean(path);
    for (std::size_t at; (at = clean.find(u"//")) != std::u16string::npos;)
        clean.erase(at, 1);
    if (clean.size() > 1 && clean.back() == u'/')
        clean.pop_back();
    return clean;
}

std::u16string missingUserFolderText(std::u16string_view folder)
{
    return formatText(u"ホームフォルダー %1 がありません", {displayPath(folder)});
}

constexpr std::u16string_view noUserFolderText = u"ホームフォルダーがわかりません (環境変数 HOME "
                                                 u"が絶対パスではなく、ユーザーの情報にもありません)";
#endif

// The path, cleaned, when it is absolute; else nothing.
std::u16string absoluteOnly(std::u16string_view path)
{
    return isAbsolute(path) ? cleanPath(path) : std::u16string();
}

// Whether the folder is a root ("/", "C:\"), which has no folder above it.
bool isRoot(std::u16string_view folder)
{
    return folderOfPath(folder) == folder;
}

} // namespace

#ifdef _WIN32
TUserFolderValues TUserFolderValues::fromSystem()
{
    TUserFolderValues values {environmentPath("APPDATA"), {}};
    if (!isAbsolute(values.appData))
        values.knownAppData = roamingAppDataFolder();
    return values;
}

TUserConfigFolder::TUserConfigFolder(std::u16string_view program, const TUserFolderValues &values)
    : m_userFolder(absoluteOnly(values.appData))
{
    if (m_userFolder.empty())
        m_userFolder = absoluteOnly(values.knownAppData);
    if (!m_userFolder.empty())
        m_path = joinPath(m_userFolder, program);
}
#else
TUserFolderValues TUserFolderValues::fromSystem()
{
    TUserFolderValues values {environmentPath("HOME"), environmentPath("XDG_CONFIG_HOME"), {}};
    if (!isAbsolute(values.home))
        values.accountHome = ::accountHome();
    return values;
}

TUserConfigFolder::TUserConfigFolder(std::u16string_view program, const TUserFolderValues &values)
    : m_userFolder(absoluteOnly(values.home))
{
    if (m_userFolder.empty())
        m_userFolder = absoluteOnly(values.accountHome);
    const std::u16string base = absoluteOnly(values.configHome);
    if (!base.empty())
        m_path = joinPath(base, program);
    else if (!m_userFolder.empty())
        m_path = joinPath(joinPath(m_userFolder, u".config"), program);
}
#endif

std::optional<std::u16string> TUserConfigFolder::make() const
{
    if (m_path.empty())
        return std::u16string(noUserFolderText);
    // The folders missing below the deepest one that is there, the outermost first.
    std::vector<std::u16string> missing;
    std::u16string folder = m_path;
    TPathLookup found;
    while ((found = lookUpPath(folder)).error) {
        if (found.error->reason != FileReason::NoFile)
            return formatText(
                u"フォルダー %1 を調べられません: %2", {displayPath(folder), fileErrorText(*found.error)});
        // A root that is not there (a drive without a disk) has nothing above it to look at.
        if (isRoot(folder))
            return formatText(u"フォルダー %1 がありません", {displayPath(folder)});
        missing.insert(missing.begin(), folder);
        folder = folderOfPath(folder);
    }
    if (!found.isFolder)
        return formatText(u"%1 はフォルダーではありません", {displayPath(folder)});
    for (const std::u16string &next : missing) {
        if (next == m_userFolder)
            return missingUserFolderText(next);
        const std::u16string parent = folderOfPath(next);
        if (isRoot(parent))
            return formatText(u"フォルダー %1 がありません", {displayPath(next)});
        const auto error = makeFolder(next);
        if (!error)
            continue;
        if (error->reason == FileReason::NoPermission)
            return formatText(u"フォルダー %1 に書き込む権限がないため、フォルダー %2 を作れません",
                {displayPath(parent), displayPath(next)});
        return formatText(u"フォルダー %1 を作れません: %2", {displayPath(next), fileErrorText(*error)});
    }
    return std::nullopt;
}
