#include "userconfig.h"

#include "filereason.h"
#include "syspath.h"
#include "system.h"
#include "ustring.h"

#include <vector>

namespace {

// The path without doubled slashes and without a trailing one.
std::u16string cleanPath(std::u16string path)
{
    for (std::size_t at; (at = path.find(u"//")) != std::u16string::npos;)
        path.erase(at, 1);
    if (path.size() > 1 && path.back() == u'/')
        path.pop_back();
    return path;
}

// The path, cleaned, when it is absolute; else nothing.
std::u16string absoluteOnly(std::u16string_view path)
{
    return !path.empty() && path.front() == u'/' ? cleanPath(std::u16string(path)) : std::u16string();
}

} // namespace

TUserFolderValues TUserFolderValues::fromSystem()
{
    TUserFolderValues values {environmentPath("HOME"), environmentPath("XDG_CONFIG_HOME"), {}};
    if (absoluteOnly(values.home).empty())
        values.accountHome = ::accountHome();
    return values;
}

TUserConfigFolder::TUserConfigFolder(std::u16string_view program, const TUserFolderValues &values)
    : m_home(absoluteOnly(values.home))
{
    if (m_home.empty())
        m_home = absoluteOnly(values.accountHome);
    const std::u16string base = absoluteOnly(values.configHome);
    if (!base.empty())
        m_path = joinPath(base, program);
    else if (!m_home.empty())
        m_path = joinPath(joinPath(m_home, u".config"), program);
}

std::optional<std::u16string> TUserConfigFolder::make() const
{
    if (m_path.empty())
        return u"ホームフォルダーがわかりません (環境変数 HOME "
               u"が絶対パスではなく、ユーザーの情報にもありません)";
    // The folders missing below the deepest one that is there, the outermost first.
    std::vector<std::u16string> missing;
    std::u16string folder = m_path;
    TPathLookup found;
    while ((found = lookUpPath(folder)).error) {
        if (found.error->reason != FileReason::NoFile)
            return formatText(
                u"フォルダー %1 を調べられません: %2", {displayPath(folder), fileErrorText(*found.error)});
        missing.insert(missing.begin(), folder);
        folder = folderOfPath(folder);
    }
    if (!found.isFolder)
        return formatText(u"%1 はフォルダーではありません", {displayPath(folder)});
    for (const std::u16string &next : missing) {
        if (next == m_home)
            return formatText(u"ホームフォルダー %1 がありません", {displayPath(next)});
        const std::u16string parent = folderOfPath(next);
        if (parent == u"/")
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
