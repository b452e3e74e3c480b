#pragma once

// Files as tests set them up and read them back.

#include <QByteArray>
#include <QString>
#include <sys/resource.h>

QByteArray readFileBytes(const QString &path);
void writeFileBytes(const QString &path, const QByteArray &bytes);

// While it lives, every write past 16 bytes into a file fails, as it does on a full disk.
class FileSizeLimit {
public:
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved;
};
