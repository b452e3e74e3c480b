#include "output.h"

#include "textcodec.h"

#include <cstdio>
#include <string>

bool writeText(TStream stream, std::u16string_view text, TEncoding encoding)
{
    std::FILE *file = stream == TStream::Output ? stdout : stderr;
    thread_local std::string bytes;
    encodeInto(text, encoding, bytes);
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
