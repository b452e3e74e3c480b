// Build tool: writes the era data file in code page 932, one line per line of its UTF-8
// source, each ending with CR LF.

#include <exceptions.h>
#include <filereader.h>
#include <stringlist.h>
#include <syspath.h>
#include <ustring.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.csv OUTPUT.dat\n", argv[0]);
        return 2;
    }
    try {
        const std::u16string path = pathFromBytes(argv[1]);
        const auto text = fromUtf8(readRegularFile(path, TStringList::MaxFileSize, u"ファイル"));
        if (!text) {
            std::fprintf(stderr, "%s: not UTF-8\n", argv[1]);
            return 1;
        }
        TStringList lines;
        TTextLines source(*text);
        while (const auto line = source.next())
            lines.Add(std::u16string(*line));
        lines.SaveToFile(pathFromBytes(argv[2]));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
