#pragma once

#include <exception>
#include <string>
#include <string_view>

// An error raised by the platform or the program. It ends the running event handler and is shown
// by the application's error report; its message is meant for the user and names what failed.
class Exception : public std::exception {
public:
    explicit Exception(std::u16string message);

    const std::u16string &Message() const { return m_message; }
    // The message in UTF-8.
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    std::u16string m_message;
    std::string m_utf8;
};

// A text as a message quotes it: at most its first 80 characters, followed by "…" when cut, so
// that a message stays readable, and quick to show, whatever the length of the text.
std::u16string excerpt(std::u16string_view text);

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
EListError listIndexError(int index, std::u16string_view detail = {});

// A text was not an integer where one was required.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Bytes that are not valid in the file's code page, or text that the code page cannot hold.
class EEncodingError : public Exception {
    using Exception::Exception;
};
