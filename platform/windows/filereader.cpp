#include "filereader.h"

#include "exceptions.h"
#include "syspath.h"
#include "ustring.h"
#include "windowsfiles.h"
#include "windowsreason.h"

#include <algorithm>

std::string readRegularFile(std::u16string_view path, std::int64_t maxSize, std::u16string_view what)
{
    const auto error
        = [&](std::u16string_view reason) { return EFOpenError(cannotReadText(what, path, reason)); };
    const auto tooLarge = [&](std::int64_t size) { return error(tooLargeReason(size, maxSize)); };
    if (isDeviceName(path))
        throw error(fileKindReason(FileKind::Device));
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw error(systemErrorReason(GetLastError()));
    // A folder, or a link to one (a file is opened only without backup semantics).
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw error(fileKindReason(FileKind::Folder));
    // A link is followed; the open file is looked at again, since the name may have been
    // replaced since. No impersonation by a pipe's server.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_SEQUENTIAL_SCAN | SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS, nullptr));
    if (!file) {
        const DWORD code = GetLastError();
        throw error(
            attributes & FILE_ATTRIBUTE_REPARSE_POINT ? linkReason(name, code) : systemErrorReason(code));
    }
    if (const FileKind kind = fileKindOf(file.get()); kind != FileKind::Regular)
        throw error(fileKindReason(kind));
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size))
        throw error(systemErrorReason(GetLastError()));
    if (size.QuadPart > maxSize)
        throw tooLarge(size.QuadPart);

    // One byte more than the file holds tells whether it grew while being read.
    std::string bytes(std::size_t(std::min(std::int64_t(size.QuadPart), maxSize)) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (std::int64_t(used) > maxSize)
                throw tooLarge(std::int64_t(used));
            bytes.resize(std::size_t(std::min(std::int64_t(used) * 2, maxSize + 1)));
        }
        // ReadFile takes at most a DWORD's worth at once.
        const DWORD wanted = DWORD(std::min<std::size_t>(bytes.size() - used, 1u << 30));
        DWORD count = 0;
        if (!ReadFile(file.get(), bytes.data() + used, wanted, &count, nullptr))
            throw error(systemErrorReason(GetLastError()));
        if (count == 0)
            break;
        used += count;
    }
    bytes.resize(used);
    return bytes;
}
