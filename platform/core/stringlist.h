#pragma once

#include <QString>
#include <QStringList>

// A list of text lines that reads and writes code page 932 text files.
class TStringList {
public:
    int Count() const { return int(m_lines.size()); }
    // Line i; an index outside 0 .. Count() - 1 raises EListError.
    const QString &operator[](int i) const;
    void Add(const QString &line) { m_lines.append(line); }
    void Clear() { m_lines.clear(); }
    const QStringList &lines() const { return m_lines; }

    // The largest file that LoadFromFile reads: a larger one is refused rather than held in memory.
    static constexpr qint64 MaxFileSize = qint64(256) << 20;

    // Replaces the list by the lines of the file: the text ends at the first zero byte, and is
    // cut at CR, LF and CR LF; a line end at the very end adds no line. Raises EFOpenError when
    // the file cannot be read (see readRegularFile: only a regular file of MaxFileSize bytes or
    // less is read) and EEncodingError (naming the line) for bytes that are not valid code page
    // 932; the list is unchanged then.
    void LoadFromFile(const QString &path);
    // The same for the bytes of a file; source names it in errors.
    void LoadFromBytes(QByteArrayView bytes, const QString &source);

    // Writes every line followed by CR LF, replacing the file atomically: a failure leaves an
    // existing file as it was. Raises EFCreateError, or EEncodingError naming the first line
    // with a character that code page 932 cannot hold; nothing is written then.
    void SaveToFile(const QString &path) const;

private:
    QStringList m_lines;
};

// The line splitting of LoadFromFile, on raw bytes.
QList<QByteArray> splitTextLines(QByteArrayView bytes);
