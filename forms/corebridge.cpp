/*
 * Wraps the core's Qt-based error raising, integer parsing and executable path so that callers of
 * corebridge.h see only standard strings and optionals; each call converts UTF-16 to or from
 * QString at the boundary.
 */
#include "corebridge.h"

#include <exceptions.h>
#include <syspath.h>
#include <sysutils.h>

#include <QString>

void throwListIndexError(int index, std::u16string_view detail)
{
    throw listIndexError(index, QStringView(detail).toString());
}

void throwListError(std::u16string_view message)
{
    throw EListError(QStringView(message).toString());
}

std::optional<std::u16string> programErrorMessage(const std::exception &error)
{
    // Only errors derived from the program's own Exception class yield a message; any other
    // std::exception, std::bad_alloc say, gives nullopt.
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->Message().toStdU16String();
    return std::nullopt;
}

std::optional<int> strictInteger(std::u16string_view text)
{
    return TryStrToInt(QStringView(text));
}

std::u16string executableFilePath()
{
    return executablePath().toStdU16String();
}
