/*
 * Exceptions keep their message as text and as UTF-8 bytes.
 */
#include "exceptions.h"

Exception::Exception(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}
