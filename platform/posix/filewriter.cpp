#include "filewriter.h"

#include "exceptions.h"
#include "posixreason.h"
#include "syspath.h"
#include "ustring.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason of an error, raised as the write error of the file.
struct WriteFailure {
    std::u16string reason;
};

std::u16string native(const std::string &name)
{
    return displayPath(pathFromBytes(name));
}

// The folder part of a path of bytes.
std::string folderOf(const std::string &name)
{
    return pathToBytes(folderOfPath(pathFromBytes(name)));
}

// The file that is to be replaced, and its mode when it exists.
struct Target {
    std::string name;
    std::optional<mode_t> mode;
};

Target targetOf(const std::string &name)
{
    struct stat info;
    if (lstat(name.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return {name, std::nullopt};
        throw WriteFailure {systemErrorReason(errno)};
    }
    if (S_ISLNK(info.st_mode)) {
        const std::unique_ptr<char, decltype(&free)> resolved(realpath(name.c_str(), nullptr), &free);
        if (!resolved)
            throw WriteFailure {
                errno == ENOENT ? std::u16string(u"リンク先がありません") : systemErrorReason(errno)};
        if (stat(resolved.get(), &info) != 0)
            throw WriteFailure {systemErrorReason(errno)};
        if (!S_ISREG(info.st_mode))
            throw WriteFailure {
                formatText(u"リンク先 %1 は%2", {native(resolved.get()), fileTypeReason(info.st_mode)})};
        return {std::string(resolved.get()), info.st_mode};
    }
    if (!S_ISREG(info.st_mode))
        throw WriteFailure {fileTypeReason(info.st_mode)};
    return {name, info.st_mode};
}

// Why no new file can be made in the folder: the folder's own permission is the reason then,
// not the file's.
std::u16string folderReason(const std::string &folder, int error)
{
    if (error == EACCES || error == EPERM)
        return formatText(u"フォルダー %1 に書き込む権限がありません", {native(folder)});
    if (error == ENOENT)
        return formatText(u"フォルダー %1 がありません", {native(folder)});
    return systemErrorReason(error);
}

// The program's temporary files are named ".nenrin-", ten random letters of [0-9a-z], ".tmp":
// short and of one length, so that any name the file system accepts can be written, and
// recognisable, so that those of a run that was killed can be removed.
constexpr char temporaryPrefix[] = ".nenrin-";
constexpr char temporarySuffix[] = ".tmp";
constexpr int temporaryRandomLength = 10;
constexpr char temporaryLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

bool isTemporaryName(const char *name)
{
    const size_t prefix = sizeof temporaryPrefix - 1;
    const size_t suffix = sizeof temporarySuffix - 1;
    if (strlen(name) != prefix + temporaryRandomLength + suffix || strncmp(name, temporaryPrefix, prefix) != 0
        || strcmp(name + prefix + temporaryRandomLength, temporarySuffix) != 0)
        return false;
    for (int i = 0; i < temporaryRandomLength; ++i)
        if (!strchr(temporaryLetters, name[prefix + i]))
            return false;
    return true;
}

std::string temporaryName()
{
    // Seeded once from the system's entropy: names need not be secret, only unlikely to meet.
    thread_local std::mt19937_64 random {std::random_device {}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof temporaryLetters - 2);
    std::string name = temporaryPrefix;
    for (int i = 0; i < temporaryRandomLength; ++i)
        name += temporaryLetters[letter(random)];
    return name + temporarySuffix;
}

bool sameEntry(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files in the folder that runs of the program left when they were killed
// while writing. A copy that is still writing holds a lock on its file, so only files whose lock
// can be taken go; only the user's own regular files are opened, never a link or a FIFO.
void removeLeftovers(const std::string &folder)
{
    const auto closeFolder = [](DIR *folder) { closedir(folder); };
    const std::unique_ptr<DIR, decltype(closeFolder)> dir(opendir(folder.c_str()), closeFolder);
    if (!dir)
        return;
    const int at = dirfd(dir.get());
    while (const dirent *entry = readdir(dir.get())) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat before;
        if (fstatat(at, entry->d_name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)
            || before.st_uid != geteuid())
            continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = openat(at, entry->d_name, O_RDONLY | flags);
        if (fd < 0 && errno == EACCES)
            fd = openat(at, entry->d_name, O_WRONLY | flags);
        if (fd < 0)
            continue;
        struct stat opened, now;
        // Still the file looked at, and after the lock still under its name: a copy that has just
        // made it checks the name once it holds the lock, and makes another if it is gone.
        if (fstat(fd, &opened) == 0 && sameEntry(opened, before) && flock(fd, LOCK_EX | LOCK_NB) == 0
            && fstatat(at, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && sameEntry(now, opened))
            unlinkat(at, entry->d_name, 0);
        close(fd);
    }
}

// A new file beside the target, made for this write alone (never an existing file or a link),
// and locked for as long as it is written.
class TemporaryFile {
public:
    TemporaryFile(const std::string &target, std::optional<mode_t> mode)
    {
        const std::string folder = folderOf(target);
        removeLeftovers(folder);
        // An existing file's permissions carry over; a new one gets the user's defaults (umask).
        const mode_t permissions = mode ? (*mode & 07777) : 0666;
        for (int attempt = 0; m_fd < 0; ++attempt) {
            if (attempt == 100)
                throw WriteFailure {folderReason(folder, EEXIST)};
            m_name = pathToBytes(joinPath(pathFromBytes(folder), pathFromBytes(temporaryName())));
            m_fd = open(m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
            if (m_fd < 0) {
                if (errno != EEXIST)
                    throw WriteFailure {folderReason(folder, errno)};
                continue;
            }
            // Another copy cleaning the folder may hold the lock for a moment and remove the
            // file: then another name is tried.
            struct stat opened, named;
            if (flock(m_fd, LOCK_EX | LOCK_NB) != 0 || fstat(m_fd, &opened) != 0
                || lstat(m_name.c_str(), &named) != 0 || !sameEntry(opened, named)) {
                close(m_fd);
                m_fd = -1;
            }
        }
        // Made before the destructor can run: a failure here removes the file itself.
        if (mode && fchmod(m_fd, permissions) != 0) {
            const int error = errno;
            unlink(m_name.c_str());
            close(m_fd);
            fail(error);
        }
    }
    ~TemporaryFile()
    {
        // Removed while still locked, so that no other copy takes it for a leftover meanwhile.
        if (!m_committed)
            unlink(m_name.c_str());
        close(m_fd);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Writes every byte; a write cut short is retried, so that the system names the reason.
    void write(std::string_view bytes)
    {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t count = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                fail(count < 0 ? errno : EIO);
            done += std::size_t(count);
        }
    }

    // Puts the bytes on the disk and the file in the target's place; the lock is held until then.
    void commit(const std::string &target)
    {
        if (fsync(m_fd) != 0)
            fail(errno);
        if (rename(m_name.c_str(), target.c_str()) != 0)
            fail(errno);
        m_committed = true;
    }

private:
    [[noreturn]] static void fail(int error) { throw WriteFailure {systemErrorReason(error)}; }

    std::string m_name;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace

void replaceFileContents(std::u16string_view path, std::string_view bytes, std::u16string_view what)
{
    try {
        const Target target = targetOf(pathToBytes(path));
        // A file that may not be written is not replaced either, though its folder would allow it.
        if (target.mode && access(target.name.c_str(), W_OK) != 0)
            throw WriteFailure {systemErrorReason(errno)};
        TemporaryFile file(target.name, target.mode);
        file.write(bytes);
        file.commit(target.name);
    } catch (const WriteFailure &failure) {
        throw EFCreateError(cannotWriteText(what, path, failure.reason));
    }
}
