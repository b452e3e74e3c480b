#include "eraentry.h"

#include <exceptions.h>
#include <syspath.h>
#include <sysutils.h>

namespace {

// The file and the line number, as messages name a line.
QString where(const EraLineSource &source)
{
    return QStringLiteral("%1 の %2 行目")
        .arg(QStringView(displayPath(source.path.toStdU16String())).toString(),
            QString::number(source.lineNumber));
}

QString field(const TStringList &fields, int index, const EraLineSource &source)
{
    static const char *const names[] = {"元年の年", "年号", "読み"};
    if (index >= fields.Count())
        throw EListError(source.text.isEmpty()
                ? QStringLiteral("%1が空です。").arg(where(source)).toStdU16String()
                : QStringLiteral("%1「%2」に%3の項目がありません。")
                      .arg(where(source), QStringView(excerpt(source.text.toStdU16String())).toString(),
                          QString::fromUtf8(names[index]))
                      .toStdU16String());
    return QStringView(fields[index]).toString();
}

} // namespace

void readEraEntry(const TStringList &fields, TCalData &entry, const EraLineSource &source)
{
    const QString year = field(fields, 0, source);
    const auto value = TryStrToInt(year.toStdU16String());
    if (!value)
        throw EConvertError(QStringLiteral("%1: 元年の年「%2」は有効な整数ではありません。")
                                .arg(where(source), QStringView(excerpt(year.toStdU16String())).toString())
                                .toStdU16String());
    entry.Year = *value;
    entry.Wagou = field(fields, 1, source);
    entry.WagouYomi = field(fields, 2, source);
}

QString eraKey(const TCalData &era)
{
    // One allocation: the picker builds a key for every era at start-up.
    QString key;
    key.reserve(era.Wagou.size() + era.WagouYomi.size() + 2);
    key += era.Wagou;
    key += u'[';
    key += era.WagouYomi;
    key += u']';
    return key;
}

bool isEraKey(const TCalData &era, QStringView text)
{
    const qsizetype nameLength = era.Wagou.size();
    return text.size() == nameLength + era.WagouYomi.size() + 2 && text.startsWith(era.Wagou)
        && text[nameLength] == u'[' && text.sliced(nameLength + 1).chopped(1) == era.WagouYomi
        && text.back() == u']';
}
