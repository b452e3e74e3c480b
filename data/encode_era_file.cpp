// Build tool: writes the era data file in code page 932, one line per line of its UTF-8
// source, each ending with CR LF.

#include <stringlist.h>

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <exceptions.h>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.csv OUTPUT.dat\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    TStringList lines;
    QTextStream in(&source);
    while (!in.atEnd())
        lines.Add(in.readLine().toStdU16String());
    try {
        lines.SaveToFile(QString::fromLocal8Bit(argv[2]).toStdU16String());
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
