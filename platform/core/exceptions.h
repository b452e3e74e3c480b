#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error raised by the platform or the program. It ends the running event handler and is shown
// by the application's error report; its message is meant for the user and names what failed.
class Exception : public std::exception {
public:
    explicit Exception(const QString &message);

    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text as a message quotes it: at most its first 80 characters, followed by "…" when cut, so
// that a message stays readable, and quick to show, whatever the length of the text.
QString excerpt(QStringView text);

// A file could not be opened for reading.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A file could not be created or written.
class EFCreateError : public Exception {
    using Exception::Exception;
};

// A list was read at an index that it does not have.
class EListError : public Exception {
    using Exception::Exception;
};

// The list-index error for index; detail, when given, says what the valid indexes are.
EListError listIndexError(int index, const QString &detail = {});

// A text was not an integer where one was required.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Bytes that are not valid in the file's code page, or text that the code page cannot hold.
class EEncodingError : public Exception {
    using Exception::Exception;
};
