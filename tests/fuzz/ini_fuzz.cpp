// Raw bytes as a settings file: read keys from it, write two, and read them back. Properties:
// a file that is not text is refused and left as it is, nothing else fails, and a written key
// reads back whatever else the file holds.

#include "require.h"

#include <exceptions.h>
#include <inifile.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setting.ini"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    std::optional<TIniFile> read;
    try {
        read.emplace(path.toStdU16String());
    } catch (const EEncodingError &) {
        QFile file(path);
        require(file.open(QIODevice::ReadOnly));
        require(file.readAll() == QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        return 0;
    }
    TIniFile &ini = *read;
    const int left = ini.ReadInteger(u"Window", u"Left", 7);
    ini.ReadInteger(u"Tab", u"Index", 0);
    ini.WriteString(u"Window", u"Left", QString::number(left + 1).toStdU16String());
    ini.WriteString(u"Tab", u"Index", u"1");
    ini.UpdateFile();
    const TIniFile back(path.toStdU16String());
    require(back.ReadInteger(u"window", u"LEFT", -1) == left + 1);
    require(back.ReadInteger(u"TAB", u"index", -1) == 1);
    return 0;
}
