/*
 * Helps the Windows file functions with their paths and handles. wide and fromWide copy UTF-16
 * units one for one. isDeviceName checks the device namespace, then the last path component
 * against the reserved names. openToLookAt, linkReason and finalPathOf work on open handles.
 * linkReason reopens a name to learn what a link leads to and names its kind through fileKindOf.
 * finalPathOf strips the system's long-path prefixes back to drive and share forms. Names are
 * compared by folding only ASCII a to z, so other letters match only as they stand.
 */
#include "windowsfiles.h"

#include "windowsreason.h"

#include <array>

// This is what lets wide and fromWide copy element by element, with no transcoding.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

namespace {

bool isSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

char16_t upperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// Only text is folded, so upper must already be upper case: "uNc" matches "UNC", but nothing
// matches "unc".
bool equalsUpper(std::u16string_view text, std::u16string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upperAscii(text[i]) != upper[i])
            return false;
    return true;
}

bool isDriveRoot(std::u16string_view path)
{
    // Needs a letter, a colon and a separator: "c:/x" and "C:\" qualify, "C:" and "C:x" do not.
    return path.size() >= 3 && upperAscii(path[0]) >= u'A' && upperAscii(path[0]) <= u'Z' && path[1] == u':'
        && isSeparator(path[2]);
}

// "\\.\" names devices, and so does "\\?\" before anything but a drive or a share ("\\?\C:\",
// "\\?\UNC\").
bool isDeviceNamespace(std::u16string_view path)
{
    if (path.size() < 4 || !isSeparator(path[0]) || !isSeparator(path[1]) || !isSeparator(path[3]))
        return false;
    if (path[2] == u'.')
        return true;
    if (path[2] != u'?')
        return false;
    const std::u16string_view rest = path.substr(4);
    return !isDriveRoot(rest)
        && !(rest.size() >= 4 && equalsUpper(rest.substr(0, 3), u"UNC") && isSeparator(rest[3]));
}

// Whether a name, its extension and trailing spaces left out, is one that Windows keeps for a
// device in every folder.
bool isReservedName(std::u16string_view name)
{
    // Cutting at the first dot or colon makes "nul.txt" and "con:s" test as "nul" and "con". With
    // neither present, npos keeps the whole name. The trailing spaces are then dropped, so "NUL
    // .txt" also matches.
    name = name.substr(0, name.find_first_of(u".:"));
    while (!name.empty() && name.back() == u' ')
        name.remove_suffix(1);
    constexpr std::array<std::u16string_view, 6> devices
        = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    for (const std::u16string_view device : devices)
        if (equalsUpper(name, device))
            return true;
    // Only four-character names are left as port candidates: "com1" and "LPT9" pass this test,
    // "COM10" does not.
    if (name.size() != 4
        || !(equalsUpper(name.substr(0, 3), u"COM") || equalsUpper(name.substr(0, 3), u"LPT")))
        return false;
    // The ports' numbers, the superscript ones (¹ ² ³) included.
    const char16_t digit = name[3];
    return (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

} // namespace

std::wstring wide(std::u16string_view path)
{
    return std::wstring(path.begin(), path.end());
}

std::u16string fromWide(std::wstring_view path)
{
    return std::u16string(path.begin(), path.end());
}

bool isDeviceName(std::u16string_view path)
{
    if (isDeviceNamespace(path))
        return true;
    // Walks back to the last separator of either kind; with none, the whole path is the name.
    std::size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]))
        --start;
    std::u16string_view name = path.substr(start);
    // A drive's current folder: "C:nul".
    if (name.size() >= 2 && name[1] == u':')
        name.remove_prefix(2);
    // With the drive prefix stripped, "C:nul" tests as "nul" and so counts as a device.
    return isReservedName(name);
}

// Returns the raw handle, INVALID_HANDLE_VALUE on failure. Sharing read, write and delete means a
// file that others hold open can still be looked at. linkReason wraps the result in Handle, so it
// is closed on each return.
HANDLE openToLookAt(const std::wstring &name)
{
    // No access to the contents, and backup semantics, which alone open a folder.
    return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::u16string linkReason(const std::wstring &name, DWORD openError)
{
    const Handle target(openToLookAt(name));
    if (!target) {
        // Read at once, before any other call can overwrite the thread's last error.
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? u"リンク先がありません"
                                                                              : systemErrorReason(error);
    }
    const FileKind kind = fileKindOf(target.get());
    // If the target opens and is a regular file, the link was not the obstacle, so the first
    // open's error is reported. Any other kind is itself the reason for the refusal.
    return kind == FileKind::Regular ? systemErrorReason(openError) : fileKindReason(kind);
}

std::wstring finalPathOf(HANDLE file)
{
    // Starts with MAX_PATH units. If the buffer is too small, the call returns the size needed
    // including the terminator, and the loop grows to that and tries again. On success it returns
    // the length without the terminator, which is less than the buffer's size, so resize trims the
    // trailing zeros.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length);
    }
    // The system gives "\\?\C:\..." and "\\?\UNC\server\...": the user's own forms are shown.
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return path.replace(0, 8, L"\\\\");
    // Only a drive path loses its four-unit prefix. Any other "\\?\" form, such as a volume path,
    // is returned as the system gave it.
    if (path.rfind(L"\\\\?\\", 0) == 0 && isDriveRoot(fromWide(path).substr(4)))
        return path.substr(4);
    return path;
}
