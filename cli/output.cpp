#include "output.h"

#include "textcodec.h"

#include <system.h>

#include <cstdio>
#include <string>

bool writeText(TStream stream, std::u16string_view text, TEncoding encoding)
{
    std::FILE *file = stream == TStream::Output ? stdout : stderr;
    // A Windows console takes the text itself.
    if (writeConsoleText(stream == TStream::Output ? 1 : 2, text))
        return true;
    thread_local std::string bytes;
    encodeInto(text, encoding, bytes);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
