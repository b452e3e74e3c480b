/*
 * Reads and edits an INI settings file held as code page 932 lines. The constructor loads the
 * lines once. Reads and writes search them, decoding each line as it is checked and matching
 * section and key names case-insensitively. WriteString replaces or inserts one line, then
 * rewrites the whole file through replaceFileContents. Lines other than the one written keep the
 * bytes they were read with.
 */
#include "inifile.h"

#include "codepage.h"
#include "exceptions.h"
#include "filewriter.h"
#include "stringlist.h"
#include "sysutils.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

QString decoded(const QByteArray &line)
{
    // A line that code page 932 cannot decode reads as empty, so it is neither a header nor an
    // entry.
    return CodePage932::decode(line).value_or(QString());
}

// The section name of a header line, or nothing for another line.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    // This is the text between '[' and the first ']', trimmed: "[ Main ] x" names "Main", and
    // anything after ']' is ignored.
    return trimmed.sliced(1, close - 1).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

std::optional<Entry> entryOf(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". A line starting with
    // ';' is a comment even when it holds '='.
    if (equals < 0 || line.trimmed().startsWith(u';'))
        return std::nullopt;
    return Entry {line.first(equals).trimmed(), line.sliced(equals + 1).trimmed()};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TIniFile(const QString &path)
    : m_path(path)
{
    QFile file(path);
    // A file that is not there leaves no lines, so every read gives its fallback and the first
    // write creates the file.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("設定ファイル %1 を読めません: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    m_lines = splitTextLines(file.readAll());
}

qsizetype TIniFile::findSection(const QString &section) const
{
    // When a section appears twice, the first header wins.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(decoded(m_lines[i]));
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype TIniFile::findKey(qsizetype sectionLine, const QString &key) const
{
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString line = decoded(m_lines[i]);
        // A key is searched for only up to the next header.
        if (sectionName(line))
            break;
        const auto entry = entryOf(line);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return -1;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int fallback) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return fallback;
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine < 0)
        return fallback;
    // entryOf cannot fail here, because findKey matched this line. A value that breaks
    // TryStrToInt's rule gives the fallback.
    return TryStrToInt(entryOf(decoded(m_lines[keyLine]))->value).value_or(fallback);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // The line is encoded before anything changes, so a pair that cannot be encoded leaves both
    // the lines and the file untouched.
    const auto line = CodePage932::encode(QString(key + u'=' + value));
    if (!line)
        throw EEncodingError(
            QStringLiteral("「%1=%2」はシフトJIS (コードページ 932) で書けません。").arg(key, value));
    qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        // A new section goes at the end, after one blank line unless the last line is already
        // blank.
        if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
            m_lines.append(QByteArray());
        m_lines.append(CodePage932::encode(QString(u'[' + section + u']')).value_or(QByteArray()));
        sectionLine = m_lines.size() - 1;
    }
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        m_lines[keyLine] = *line;
    } else {
        // After the section's last line that is not blank.
        qsizetype end = sectionLine + 1;
        while (end < m_lines.size() && !sectionName(decoded(m_lines[end])))
            ++end;
        // Example: with a header at 0, entries at 1-2, a blank at 3 and a header at 4, end stops
        // at 4, backs over the blank to 3, and the entry goes in before the blank.
        while (end > sectionLine + 1 && m_lines[end - 1].trimmed().isEmpty())
            --end;
        m_lines.insert(end, *line);
    }
    save();
}

void TIniFile::save() const
{
    QByteArray bytes;
    for (const QByteArray &line : m_lines)
        bytes += line + "\r\n";
    replaceFileContents(m_path, bytes, QStringLiteral("設定ファイル"));
}
