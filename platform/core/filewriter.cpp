#include "filewriter.h"

#include "exceptions.h"
#include "filereason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The reason of an error, raised as the write error of the file.
struct WriteFailure {
    QString reason;
};

QString native(const QByteArray &name)
{
    return QDir::toNativeSeparators(QFile::decodeName(name));
}

// The file that is to be replaced, and its mode when it exists.
struct Target {
    QByteArray name;
    std::optional<mode_t> mode;
};

Target targetOf(const QByteArray &name)
{
    struct stat info;
    if (lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return {name, std::nullopt};
        throw WriteFailure {systemErrorReason(errno)};
    }
    if (S_ISLNK(info.st_mode)) {
        const std::unique_ptr<char, decltype(&free)> resolved(realpath(name.constData(), nullptr), &free);
        if (!resolved)
            throw WriteFailure {
                errno == ENOENT ? QStringLiteral("リンク先がありません") : systemErrorReason(errno)};
        if (stat(resolved.get(), &info) != 0)
            throw WriteFailure {systemErrorReason(errno)};
        if (!S_ISREG(info.st_mode))
            throw WriteFailure {
                QStringLiteral("リンク先 %1 は%2").arg(native(resolved.get()), fileTypeReason(info.st_mode))};
        return {QByteArray(resolved.get()), info.st_mode};
    }
    if (!S_ISREG(info.st_mode))
        throw WriteFailure {fileTypeReason(info.st_mode)};
    return {name, info.st_mode};
}

// Why no new file can be made in the folder: the folder's own permission is the reason then,
// not the file's.
QString folderReason(const QByteArray &folder, int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("フォルダー %1 に書き込む権限がありません").arg(native(folder));
    if (error == ENOENT)
        return QStringLiteral("フォルダー %1 がありません").arg(native(folder));
    return systemErrorReason(error);
}

// A new file beside the target, made for this write alone (never an existing file or a link).
class TemporaryFile {
public:
    TemporaryFile(const QByteArray &target, std::optional<mode_t> mode)
    {
        const QFileInfo info(QFile::decodeName(target));
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        const QByteArray stem = folder + "/." + QFile::encodeName(info.fileName());
        // An existing file's permissions carry over; a new one gets the user's defaults (umask).
        const mode_t permissions = mode ? (*mode & 07777) : 0666;
        for (int attempt = 0; m_fd < 0; ++attempt) {
            m_name = stem + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
            m_fd = open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
            if (m_fd < 0 && (errno != EEXIST || attempt == 100))
                throw WriteFailure {folderReason(folder, errno)};
        }
        if (mode && fchmod(m_fd, permissions) != 0)
            fail(errno);
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (!m_committed)
            unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Writes every byte; a write cut short is retried, so that the system names the reason.
    void write(const QByteArray &bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t count = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                fail(count < 0 ? errno : EIO);
            done += count;
        }
    }

    // Puts the bytes on the disk and the file in the target's place.
    void commit(const QByteArray &target)
    {
        if (fsync(m_fd) != 0)
            fail(errno);
        const int fd = std::exchange(m_fd, -1);
        if (close(fd) != 0)
            fail(errno);
        if (rename(m_name.constData(), target.constData()) != 0)
            fail(errno);
        m_committed = true;
    }

private:
    [[noreturn]] static void fail(int error) { throw WriteFailure {systemErrorReason(error)}; }

    QByteArray m_name;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace

void replaceFileContents(const QString &path, const QByteArray &bytes, const QString &what)
{
    try {
        const Target target = targetOf(QFile::encodeName(path));
        // A file that may not be written is not replaced either, though its folder would allow it.
        if (target.mode && access(target.name.constData(), W_OK) != 0)
            throw WriteFailure {systemErrorReason(errno)};
        TemporaryFile file(target.name, target.mode);
        file.write(bytes);
        file.commit(target.name);
    } catch (const WriteFailure &failure) {
        throw EFCreateError(QStringLiteral("%1 %2 に書き込めません: %3")
                                .arg(what, QDir::toNativeSeparators(path), failure.reason));
    }
}
