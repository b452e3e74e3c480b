#include "system.h"

#include "syspath.h"
#include "temporaryname.h"
#include "windowsfiles.h"
#include "windowsreason.h"

#include <algorithm>
#include <cstdio>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>
#include <string>

namespace {

// A file's identity: its volume and its index on it, links followed. Devices have none.
struct Identity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
    bool operator==(const Identity &) const = default;
};

std::optional<Identity> identify(std::u16string_view path)
{
    if (isDeviceName(path))
        return std::nullopt;
    const Handle file(openToLookAt(wide(path)));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.get(), &info))
        return std::nullopt;
    return Identity {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Names as Windows compares them: without regard to case.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    return CompareStringOrdinal(wide(a).c_str(), int(a.size()), wide(b).c_str(), int(b.size()), TRUE)
        == CSTR_EQUAL;
}

bool isNoFile(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

bool sameFile(std::u16string_view a, std::u16string_view b)
{
    const std::optional<Identity> first = identify(a);
    const std::optional<Identity> second = identify(b);
    if (first || second)
        return first == second;
    if (!sameName(fileNameOfPath(a), fileNameOfPath(b)))
        return false;
    const std::optional<Identity> firstFolder = identify(folderOfPath(a));
    return firstFolder && firstFolder == identify(folderOfPath(b));
}

std::u16string executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        // A name cut short fills the buffer.
        if (length < path.size()) {
            path.resize(length);
            return fromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

bool isWritableFolder(std::u16string_view path)
{
    const TPathLookup lookup = lookUpPath(path);
    if (lookup.error || !lookup.isFolder)
        return false;
    // Permissions are lists that only an attempt reads right: a file is made there, and goes
    // when its handle closes, also when the program is killed meanwhile.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Handle probe(CreateFileW(wide(joinPath(path, temporaryName())).c_str(), GENERIC_WRITE, 0,
            nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (probe)
            return true;
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

NameState nameState(std::u16string_view path)
{
    if (GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return NameState::Taken;
    const DWORD error = GetLastError();
    return isNoFile(error) || error == ERROR_DIRECTORY ? NameState::Free : NameState::Unknown;
}

TPathLookup lookUpPath(std::u16string_view path)
{
    if (isDeviceName(path))
        return {};
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {fileErrorOf(GetLastError())};
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {std::nullopt, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
    // A link: what it leads to.
    const Handle target(openToLookAt(name));
    if (!target)
        return {fileErrorOf(GetLastError())};
    return {std::nullopt, fileKindOf(target.get()) == FileKind::Folder};
}

std::optional<TFileError> makeFolder(std::u16string_view path)
{
    // The folder inherits its parent's permissions, which in the user's profile are the user's
    // alone.
    if (CreateDirectoryW(wide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        return std::nullopt;
    return fileErrorOf(GetLastError());
}

std::u16string environmentPath(const char *name)
{
    const std::wstring variable(name, name + std::char_traits<char>::length(name));
    std::wstring value;
    for (DWORD size = 0;;) {
        // The size asked for counts the terminating null; the length got does not.
        const DWORD length = GetEnvironmentVariableW(variable.c_str(), value.data(), size);
        if (length == 0)
            return {};
        if (length < size) {
            value.resize(length);
            return fromWide(value);
        }
        size = length;
        value.resize(size);
    }
}

std::vector<std::u16string> programArguments(int, char **)
{
    std::vector<std::u16string> arguments;
    int count = 0;
    LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t *>(words[i]));
    LocalFree(words);
    return arguments;
}

bool writeConsoleText(int stream, std::u16string_view text)
{
    const HANDLE console = GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode))
        return false;
    // What the C library still holds for the stream goes first.
    std::fflush(stream == 2 ? stderr : stdout);
    while (!text.empty()) {
        // WriteConsoleW takes a DWORD's worth at most, and fewer into a small console buffer.
        const DWORD wanted = DWORD(std::min<std::size_t>(text.size(), 1u << 15));
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), wanted, &written, nullptr) || written == 0)
            return true; // a console that refuses the text: nothing better can be done with it
        text.remove_prefix(written);
    }
    return true;
}

// The C library's descriptors keep the text mode's line ends (CR LF) of a Windows program's
// standard streams; the system's own code of a failure is its _doserrno.
TStreamWrite writeStandardStream(int stream, std::string_view bytes)
{
    const int descriptor = stream == 2 ? 2 : 1;
    while (!bytes.empty()) {
        const unsigned piece = unsigned(std::min<std::size_t>(bytes.size(), 1u << 30));
        _doserrno = 0;
        const int written = _write(descriptor, bytes.data(), piece);
        if (written <= 0) {
            const DWORD error = _doserrno ? DWORD(_doserrno) : DWORD(ERROR_INVALID_HANDLE);
            // A pipe that its reader closed: ERROR_NO_DATA on Windows, a pipe no longer connected
            // under Wine.
            const bool gone
                = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
            return {gone ? TStreamEnd::ReaderGone : TStreamEnd::Failed, fileErrorOf(error)};
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return {};
}

TStreamRead readStandardInput(char *buffer, std::size_t size)
{
    _doserrno = 0;
    const int count = _read(0, buffer, unsigned(std::min<std::size_t>(size, 1u << 30)));
    if (count >= 0)
        return {std::size_t(count), std::nullopt};
    return {0, fileErrorOf(_doserrno ? DWORD(_doserrno) : DWORD(ERROR_INVALID_HANDLE))};
}

std::u16string roamingAppDataFolder()
{
    PWSTR folder = nullptr;
    std::u16string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder)))
        path = fromWide(folder);
    // Freed also when the call failed.
    CoTaskMemFree(folder);
    return path;
}

TSystemDate systemDate()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

int systemYear()
{
    return systemDate().year;
}

std::u16string localeDecimalPoint()
{
    // The user's own setting in the control panel, which may differ from the language's default.
    wchar_t point[16];
    const int length
        = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, int(std::size(point)));
    return length > 1 ? fromWide(std::wstring_view(point, std::size_t(length - 1))) : u".";
}
