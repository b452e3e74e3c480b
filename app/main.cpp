#include "entry.h"

#include <processsignals.h>
#include <qtstart.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before Qt starts, which may already write its warnings to a file.
    ignoreFileSizeSignal();
    const std::unique_ptr<QApplication> qt = startQt(argc, argv);
    return Nenrin::run();
}
