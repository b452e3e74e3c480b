#include "filereader.h"

#include "exceptions.h"
#include "posixreason.h"
#include "syspath.h"
#include "ustring.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a file descriptor on every path.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor() { close(m_fd); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Why stat or open failed; a link that leads nowhere says so rather than "no such file".
std::u16string openReason(const std::string &name, int error)
{
    struct stat link;
    if (error == ENOENT && lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return u"リンク先がありません";
    return systemErrorReason(error);
}

} // namespace

std::string readRegularFile(std::u16string_view path, std::int64_t maxSize, std::u16string_view what)
{
    const auto error
        = [&](std::u16string_view reason) { return EFOpenError(cannotReadText(what, path, reason)); };
    const auto tooLarge = [&](std::int64_t size) { return error(tooLargeReason(size, maxSize)); };
    const std::string name = pathToBytes(path);
    struct stat info;
    if (stat(name.c_str(), &info) != 0)
        throw error(openReason(name, errno));
    if (!S_ISREG(info.st_mode))
        throw error(fileTypeReason(info.st_mode));
    if (info.st_size > maxSize)
        throw tooLarge(info.st_size);
    // The name may have been replaced since: the open file is checked again, and opening without
    // blocking keeps a FIFO put there from stopping the program.
    const Descriptor file(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throw error(openReason(name, errno));
    if (fstat(file.get(), &info) != 0)
        throw error(systemErrorReason(errno));
    if (!S_ISREG(info.st_mode))
        throw error(fileTypeReason(info.st_mode));

    // One byte more than the file holds tells whether it grew while being read.
    std::string bytes(std::size_t(std::min(std::int64_t(info.st_size), maxSize)) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (std::int64_t(used) > maxSize)
                throw tooLarge(std::int64_t(used));
            bytes.resize(std::size_t(std::min(std::int64_t(used) * 2, maxSize + 1)));
        }
        const ssize_t count = read(file.get(), bytes.data() + used, bytes.size() - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw error(systemErrorReason(errno));
        if (count == 0)
            break;
        used += std::size_t(count);
    }
    bytes.resize(used);
    return bytes;
}
