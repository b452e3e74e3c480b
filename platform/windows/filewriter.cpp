#include "filewriter.h"

#include "exceptions.h"
#include "syspath.h"
#include "temporaryname.h"
#include "ustring.h"
#include "windowsfiles.h"
#include "windowsreason.h"

#include <algorithm>
#include <string>

namespace {

// The reason of an error, raised as the write error of the file.
struct WriteFailure {
    std::u16string reason;
};

[[noreturn]] void fail(DWORD error)
{
    throw WriteFailure {systemErrorReason(error)};
}

// The file that is to be replaced, whether it exists, and its attributes then.
struct Target {
    std::u16string name;
    bool exists;
    DWORD attributes = 0;
};

Target targetOf(std::u16string_view path)
{
    if (isDeviceName(path))
        throw WriteFailure {fileKindReason(FileKind::Device)};
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A missing folder is named when the temporary file cannot be made in it.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {std::u16string(path), false};
        fail(error);
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        const Handle file(openToLookAt(name));
        if (!file) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                throw WriteFailure {u"リンク先がありません"};
            fail(error);
        }
        const std::u16string resolved = fromWide(finalPathOf(file.get()));
        if (resolved.empty())
            fail(GetLastError());
        if (const FileKind kind = fileKindOf(file.get()); kind != FileKind::Regular)
            throw WriteFailure {
                formatText(u"リンク先 %1 は%2", {displayPath(resolved), fileKindReason(kind)})};
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(file.get(), &info))
            fail(GetLastError());
        return {resolved, true, info.dwFileAttributes};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw WriteFailure {fileKindReason(FileKind::Folder)};
    return {std::u16string(path), true, attributes};
}

// A file that may not be written (read-only, its permissions, or another program holding it
// without sharing) is not replaced either, though its folder would allow it.
void checkWritable(const std::u16string &target)
{
    const Handle file(CreateFileW(wide(target).c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        fail(GetLastError());
}

// Why no new file can be made in the folder: the folder's own permission is the reason then,
// not the file's.
std::u16string folderReason(std::u16string_view folder, DWORD error)
{
    if (error == ERROR_ACCESS_DENIED)
        return formatText(u"フォルダー %1 に書き込む権限がありません", {displayPath(folder)});
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return formatText(u"フォルダー %1 がありません", {displayPath(folder)});
    return systemErrorReason(error);
}

// Marks an open file to be removed when its last handle closes, or no longer.
bool setRemovedOnClose(HANDLE file, bool removed)
{
    FILE_DISPOSITION_INFO disposition {removed};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// A temporary file closed this recently may be one that a running copy is just putting in its
// target's place.
constexpr ULONGLONG leftoverAge = 60ULL * 10'000'000; // in the 100 ns of FILETIME

ULONGLONG ticksOf(FILETIME time)
{
    return ULONGLONG(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// Removes the temporary files in the folder that runs of the program left behind. A file that
// a run is writing is marked to be removed when it closes, so only a run that ended with the
// system (a power cut), or one on a file system without the mark, leaves one; and it is open
// without sharing, so that no other copy can open it to remove it. Links and folders of that
// name are left alone.
void removeLeftovers(std::u16string_view folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(wide(joinPath(folder, u".nenrin-*.tmp")).c_str(), FindExInfoBasic,
        &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    do {
        const std::u16string name = fromWide(found.cFileName);
        if (!isTemporaryName(name)
            || found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)
            || ticksOf(found.ftLastWriteTime) + leftoverAge > ticksOf(now))
            continue;
        const Handle file(CreateFileW(wide(joinPath(folder, name)).c_str(), DELETE | FILE_READ_ATTRIBUTES, 0,
            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION info;
        // Still a plain file, now that it is open.
        if (file && GetFileInformationByHandle(file.get(), &info)
            && !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            setRemovedOnClose(file.get(), true);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new file beside the target, made for this write alone (never an existing file or a link),
// open without sharing and removed when it closes until it is committed.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::u16string &target)
    {
        const std::u16string folder = folderOfPath(target);
        removeLeftovers(folder);
        for (int attempt = 0;; ++attempt) {
            if (attempt == 100)
                throw WriteFailure {folderReason(folder, ERROR_FILE_EXISTS)};
            m_name = joinPath(folder, temporaryName());
            m_file = CreateFileW(wide(m_name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                FILE_ATTRIBUTE_NORMAL, nullptr);
            if (m_file != INVALID_HANDLE_VALUE)
                break;
            if (const DWORD error = GetLastError();
                error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                throw WriteFailure {folderReason(folder, error)};
        }
        // Where the file system cannot mark it, the destructor still removes it, and a file that
        // a killed run left is removed as a leftover.
        m_marked = setRemovedOnClose(m_file, true);
    }
    ~TemporaryFile()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
        if (!m_committed)
            DeleteFileW(wide(m_name).c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Writes every byte; WriteFile takes at most a DWORD's worth at once.
    void write(std::string_view bytes)
    {
        for (std::size_t done = 0; done < bytes.size();) {
            const DWORD wanted = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            DWORD count = 0;
            if (!WriteFile(m_file, bytes.data() + done, wanted, &count, nullptr))
                fail(GetLastError());
            if (count == 0)
                fail(ERROR_WRITE_FAULT);
            done += count;
        }
    }

    // Puts the bytes on the disk and the file in the target's place. An existing target keeps
    // its attributes and permissions (ReplaceFileW); a new one gets the folder's.
    void commit(const Target &target)
    {
        if (target.exists)
            keepAttributes(target.attributes);
        if (!FlushFileBuffers(m_file) || (m_marked && !setRemovedOnClose(m_file, false)))
            fail(GetLastError());
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        const std::wstring name = wide(m_name);
        const std::wstring targetName = wide(target.name);
        if (target.exists) {
            if (ReplaceFileW(targetName.c_str(), name.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                    nullptr, nullptr)) {
                m_committed = true;
                return;
            }
            // The old file is gone already and the new one still under its temporary name: it is
            // moved into place as a new file is.
            if (const DWORD error = GetLastError(); error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
                fail(error);
        }
        if (!MoveFileExW(
                name.c_str(), targetName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            fail(GetLastError());
        m_committed = true;
    }

private:
    // The attributes that the user sets (hidden, system, ...) carry over. ReplaceFileW carries
    // them over as well, but not every implementation of it does.
    void keepAttributes(DWORD attributes)
    {
        constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
            | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        FILE_BASIC_INFO basic {};
        basic.FileAttributes = attributes & kept ? attributes & kept : FILE_ATTRIBUTE_NORMAL;
        if (!SetFileInformationByHandle(m_file, FileBasicInfo, &basic, sizeof basic))
            fail(GetLastError());
    }

    std::u16string m_name;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    bool m_marked = false;
    bool m_committed = false;
};

} // namespace

void replaceFileContents(std::u16string_view path, std::string_view bytes, std::u16string_view what)
{
    try {
        const Target target = targetOf(path);
        if (target.exists)
            checkWritable(target.name);
        TemporaryFile file(target.name);
        file.write(bytes);
        file.commit(target);
    } catch (const WriteFailure &failure) {
        throw EFCreateError(cannotWriteText(what, path, failure.reason));
    }
}
